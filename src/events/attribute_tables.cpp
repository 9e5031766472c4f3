/*
 * Turns the attribute texts of vehicle events into numeric codes. The four small tables pair each
 * text with its code and are handed to frame::lookup together with the code for a text they lack.
 * Brands are too many for that form: their code comes from their place in one list, and a copy
 * sorted by name at compile time serves a binary search. Nothing here changes at run time, so the
 * functions need no lock and no order of calls.
 */
#include "events/attribute_tables.h"

#include <algorithm>
#include <array>
#include <utility>

#include "frame/lookup.h"

namespace keldan::events {

namespace {

using Attribute = std::pair<std::string_view, uint32_t>;

// The fallback of plateTypeCode equals the code of "Unknown", so a caller that gets 255 can't tell
// a reported "Unknown" from a text missing here. Each entry carries its own code, so its place in
// the table means nothing.
constexpr std::array kPlateTypes{
    Attribute{"Unknown", 255},    Attribute{"Normal", 0},   Attribute{"Yellow", 1},
    Attribute{"DoubleYellow", 2}, Attribute{"Police", 3},   Attribute{"SAR", 4},
    Attribute{"Trainning", 5},    Attribute{"Personal", 6}, Attribute{"Agri", 7},
    Attribute{"Embassy", 8},      Attribute{"Moto", 9},     Attribute{"Tractor", 10},
};

// Codes start at 0, which makes 0 a real colour (Blue). A missing text therefore needs a fallback
// outside 0..8.
constexpr std::array kPlateColours{
    Attribute{"Blue", 0},
    Attribute{"Yellow", 1},
    Attribute{"White", 2},
    Attribute{"Black", 3},
    Attribute{"YellowbottomBlackText", 4},
    Attribute{"BluebottomWhiteText", 5},
    Attribute{"BlackBottomWhiteText", 6},
    Attribute{"ShadowGreen", 7},
    Attribute{"YellowGreen", 8},
};

// Codes start at 1, which leaves 0 free to mean that the colour was not recognised.
constexpr std::array kVehicleColours{
    Attribute{"White", 1}, Attribute{"Gray", 2},   Attribute{"Black", 3}, Attribute{"Red", 4},
    Attribute{"Blue", 5},  Attribute{"Yellow", 6}, Attribute{"Green", 7},
};

// The entries don't stand in code order, so the code must be written out with each text. The codes
// 1..21 are each used once; a new kind needs one beyond them, and not 0, which is the fallback.
constexpr std::array kVehicleKinds{
    Attribute{"Motor", 9},
    Attribute{"Non-Motor", 10},
    Attribute{"Bus", 1},
    Attribute{"Bicycle", 13},
    Attribute{"Motorcycle", 14},
    Attribute{"PassengerCar", 15},
    Attribute{"LargeTruck", 2},
    Attribute{"MidTruck", 3},
    Attribute{"SaloonCar", 5},
    Attribute{"Microbus", 6},
    Attribute{"MicroTruck", 4},
    Attribute{"Tricycle", 8},
    Attribute{"Passerby", 7},
    Attribute{"DregsCar", 11},
    Attribute{"Excavator", 16},
    Attribute{"Bulldozer", 17},
    Attribute{"Crane", 12},
    Attribute{"PumpTruck", 18},
    Attribute{"MachineshopTruck", 19},
    Attribute{"Forklift", 20},
    Attribute{"Electricbike", 21},
};

// The brands in code order: the code of a brand is its place in this list, from 1.
constexpr std::array<std::string_view, 181> kBrands{
    "Audi",
    "Honda",
    "Buick",
    "Volkswagen",
    "Toyota",
    "BMW",
    "Peugeot",
    "Ford",
    "Mazda",
    "Nissan",
    "Hyundai",
    "Suzuki",
    "Citroen",
    "Benz",
    "BYD",
    "Geely",
    "Lexus",
    "Chevrolet",
    "Chery",
    "Kia",
    "Charade",
    "DF",
    "Naveco",
    "SGMW",
    "Jinbei",
    "JAC",
    "Emgrand",
    "ChangAn",
    "Great Wall",
    "Skoda",
    "BaoJun",
    "Subaru",
    "LandWind",
    "Luxgen",
    "Renault",
    "Mitsubishi",
    "Roewe",
    "Cadillac",
    "MG",
    "Zotye",
    "ZhongHua",
    "Foton",
    "SongHuaJiang",
    "Opel",
    "HongQi",
    "Fiat",
    "Jaguar",
    "Volvo",
    "Acura",
    "Porsche",
    "Jeep",
    "Bentley",
    "Bugatti",
    "ChuanQi",
    "Daewoo",
    "DongNan",
    "Ferrari",
    "Fudi",
    "Huapu",
    "HawTai",
    "JMC",
    "JingLong",
    "JoyLong",
    "Karry",
    "Chrysler",
    "Lamborghini",
    "RollsRoyce",
    "Linian",
    "LiFan",
    "LieBao",
    "Lincoln",
    "LandRover",
    "Lotus",
    "Maserati",
    "Maybach",
    "Mclaren",
    "Youngman",
    "Tesla",
    "Rely",
    "Lsuzu",
    "Yiqi",
    "Infiniti",
    "YuTong",
    "AnKai",
    "Canghe",
    "HaiMa",
    "Crown",
    "HuangHai",
    "JinLv",
    "JinNing",
    "KuBo",
    "Europestar",
    "MINI",
    "Gleagle",
    "ShiDai",
    "ShuangHuan",
    "TianYe",
    "WeiZi",
    "Englon",
    "ZhongTong",
    "Changan",
    "Yuejin",
    "Taurus",
    "Alto",
    "Weiwang",
    "Chenglong",
    "Haige",
    "Shaolin",
    "Beifang",
    "Beijing",
    "Hafu",
    "BeijingTruck",
    "Besturn",
    "ChanganBus",
    "Dodge",
    "DongFangHong",
    "DongFengTruck",
    "DongFengBus",
    "MultiBrand",
    "FotonTruck",
    "FotonBus",
    "GagcTruck",
    "HaFei",
    "HowoBus",
    "JACTruck",
    "JACBus",
    "JMCTruck",
    "JieFangTruck",
    "JinBeiTruck",
    "KaiMaTruck",
    "CoasterBus",
    "MudanBus",
    "NanJunTruck",
    "QingLing",
    "NissanCivilian",
    "NissanTruck",
    "MitsubishiFuso",
    "SanyTruck",
    "ShanQiTruck",
    "ShenLongBus",
    "TangJunTruck",
    "MicroTruck",
    "VolvoBus",
    "LsuzuTruck",
    "WuZhengTruck",
    "Seat",
    "YangZiBus",
    "YiqiBus",
    "YingTianTruck",
    "YueJinTruck",
    "ZhongDaBus",
    "ZxAuto",
    "ZhongQiWangPai",
    "WAW",
    "BeiQiWeiWang",
    "BYDDaimler",
    "ChunLan",
    "DaYun",
    "DFFengDu",
    "DFFengGuang",
    "DFFengShen",
    "DFFengXing",
    "DFLiuQi",
    "DFXiaoKang",
    "FeiChi",
    "FordMustang",
    "GuangQi",
    "GuangTong",
    "HuiZhongTruck",
    "JiangHuai",
    "SunWin",
    "ShiFeng",
    "TongXin",
    "WZL",
    "XiWo",
    "XuGong",
    "JingGong",
    "SAAB",
    "SanHuanShiTong",
    "KangDi",
    "YaoLong",
};

// The same, sorted by name at compile time for binary search.
constexpr auto kBrandsByName = [] {
    // The size follows kBrands, so the two arrays can't differ in length.
    std::array<Attribute, kBrands.size()> sorted{};
    // The code is fixed from the list position before sorting: index 0 gets 1 and index 180 gets
    // 181. A name inserted in the middle of kBrands would raise the code of every later brand, so
    // new names belong at the end.
    for (size_t i = 0; i < kBrands.size(); ++i)
        sorted[i] = Attribute{kBrands[i], static_cast<uint32_t>(i + 1)};
    // Pairs compare by name first, byte by byte, so uppercase letters sort before lowercase ones:
    // "BZ" comes before "Ba". The search in brandCode compares names the same way and depends on
    // this order.
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}();

// Pins a few places of the list, because a lost or added name shifts the codes after it. A list
// that is one name short would still compile with an empty last entry; the check of index 180
// catches that.
static_assert(kBrands[0] == "Audi" && kBrands[4] == "Toyota" && kBrands[141] == "MicroTruck" &&
              kBrands[180] == "YaoLong");

}  // namespace

uint32_t plateTypeCode(std::string_view text) {
    return frame::lookup(kPlateTypes, text, 255u);
}

// Falls back to 255 rather than 0, since 0 would report a blue plate.
uint32_t plateColourCode(std::string_view text) {
    return frame::lookup(kPlateColours, text, 255u);
}

uint32_t vehicleColourCode(std::string_view text) {
    return frame::lookup(kVehicleColours, text, 0u);
}

uint32_t vehicleKindCode(std::string_view text) {
    return frame::lookup(kVehicleKinds, text, 0u);
}

// lower_bound gives the first brand not sorted before the text, which may be just a neighbour. A
// text that is only the beginning of a brand name lands on such a neighbour, so the names must
// still be equal.
uint32_t brandCode(std::string_view text) {
    const auto found = std::lower_bound(
        kBrandsByName.begin(), kBrandsByName.end(), text,
        [](const Attribute& brand, std::string_view name) { return brand.first < name; });
    // The end check comes first: a text sorted after the last brand gives end(), which must not be
    // dereferenced.
    return found != kBrandsByName.end() && found->first == text ? found->second : 0;
}

// Also the highest code brandCode returns, as the codes run from 1 without gaps.
size_t brandCount() {
    return kBrands.size();
}

}  // namespace keldan::events
