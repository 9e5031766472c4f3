// Face library of a stand-in device: its comparison groups, the channels each is armed on, and
// the persons in them. Guarded by the simulator's lock like the rest of its state.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "qxsim.h"

namespace qxsim {

struct FaceGroup {
    FaceGroupInfo info{};                // as the device keeps it, size set
    std::map<uint32_t, uint32_t> armed;  // channel -> similarity
    int32_t modifications = 0;
};

struct DeviceFaces {
    std::map<std::string, FaceGroup> groups;           // by identifier
    std::map<std::string, QXSIM_FACE_PERSON> persons;  // by identifier
    std::string nextGroupId;                           // "" : counting
    int32_t groupsAdded = 0;
    std::string nextPersonUid;  // "" : counting
    int32_t personsAdded = 0;
    int32_t refusals = 0;  // adds and modifies still to answer with "0"
};

}  // namespace qxsim
