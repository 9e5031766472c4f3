// The text-to-code tables of vehicle attributes and the brand table.
#include <gtest/gtest.h>

#include "events/attribute_tables.h"

namespace keldan::test {
namespace {

// Each table below pairs texts with the codes one lookup function must give, and a single test
// walks all five tables. Texts that must not be found are mixed in. What they give depends on the
// table: 255 for plate types and plate colours, where 0 is a real code, and 0 for vehicle colours,
// vehicle kinds and brands.
struct TextCase {
    const char* text;
    uint32_t code;
};

// Matching is exact: "normal" and "Normal " with a trailing space both miss. "Unknown" has the
// same code as a miss, so a caller cannot tell them apart.
constexpr TextCase kPlateTypes[] = {
    {"Unknown", 255}, {"Normal", 0},    {"Yellow", 1},   {"DoubleYellow", 2}, {"Police", 3},
    {"SAR", 4},       {"Trainning", 5}, {"Personal", 6}, {"Agri", 7},         {"Embassy", 8},
    {"Moto", 9},      {"Tractor", 10},  {"normal", 255}, {"", 255},           {"Normal ", 255},
};

// The spellings are keys and have to stay as they are, even where "bottom" is written small in one
// and large in another.
constexpr TextCase kPlateColours[] = {
    {"Blue", 0},
    {"Yellow", 1},
    {"White", 2},
    {"Black", 3},
    {"YellowbottomBlackText", 4},
    {"BluebottomWhiteText", 5},
    {"BlackBottomWhiteText", 6},
    {"ShadowGreen", 7},
    {"YellowGreen", 8},
    {"Green", 255},
    {"blue", 255},
};

constexpr TextCase kVehicleColours[] = {
    {"White", 1},  {"Gray", 2},  {"Black", 3}, {"Red", 4},    {"Blue", 5},
    {"Yellow", 6}, {"Green", 7}, {"Grey", 0},  {"Purple", 0}, {"", 0},
};

// The found kinds use each code from 1 to 21 once, in no order; "Tank" stands for a miss.
constexpr TextCase kVehicleKinds[] = {
    {"Motor", 9},
    {"Non-Motor", 10},
    {"Bus", 1},
    {"Bicycle", 13},
    {"Motorcycle", 14},
    {"PassengerCar", 15},
    {"LargeTruck", 2},
    {"MidTruck", 3},
    {"SaloonCar", 5},
    {"Microbus", 6},
    {"MicroTruck", 4},
    {"Tricycle", 8},
    {"Passerby", 7},
    {"DregsCar", 11},
    {"Excavator", 16},
    {"Bulldozer", 17},
    {"Crane", 12},
    {"PumpTruck", 18},
    {"MachineshopTruck", 19},
    {"Forklift", 20},
    {"Electricbike", 21},
    {"Tank", 0},
};

// "ChangAn" and "Changan" are two brands, 28 and 101, so a lookup that ignored case would lose
// one. "MicroTruck" is 142 here and 4 as a vehicle kind.
constexpr TextCase kBrands[] = {
    {"Audi", 1},        {"Toyota", 5},       {"ChangAn", 28},  {"Changan", 101},
    {"VolvoBus", 143},  {"MicroTruck", 142}, {"YaoLong", 181}, {"Great Wall", 29},
    {"NoSuchBrand", 0}, {"audi", 0},         {"", 0},
};

// EXPECT_EQ goes on after a mismatch, so one run names each wrong text.
TEST(AttributeTablesTest, TextsGiveTheirCodes) {
    for (const TextCase& entry : kPlateTypes)
        EXPECT_EQ(events::plateTypeCode(entry.text), entry.code) << entry.text;
    for (const TextCase& entry : kPlateColours)
        EXPECT_EQ(events::plateColourCode(entry.text), entry.code) << entry.text;
    for (const TextCase& entry : kVehicleColours)
        EXPECT_EQ(events::vehicleColourCode(entry.text), entry.code) << entry.text;
    for (const TextCase& entry : kVehicleKinds)
        EXPECT_EQ(events::vehicleKindCode(entry.text), entry.code) << entry.text;
    for (const TextCase& entry : kBrands)
        EXPECT_EQ(events::brandCode(entry.text), entry.code) << entry.text;
}

TEST(AttributeTablesTest, BrandTableHas181DistinctBrands) {
    EXPECT_EQ(events::brandCount(), 181u);
    EXPECT_EQ(events::brandCode("HongQi"), 45u);
    EXPECT_EQ(events::brandCode("SAAB"), 178u);
}

}  // namespace
}  // namespace keldan::test
