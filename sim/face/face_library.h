// What a stand-in device does with the face library's requests. Lock held; each operation
// gives 0 or the error its call fails with, and changes nothing when it fails.
#pragma once

#include <cstdint>

#include "sim/face/face_state.h"

namespace qxsim {

uint32_t operateGroup(DeviceFaces& faces, const FaceGroupRequest& request,
                      FaceGroupIdRecord& reply);
uint32_t findGroup(const DeviceFaces& faces, const FaceGroupIdRecord& request,
                   FaceGroupFindReply& reply);
// `channels`: the device's channel count; channels are numbered from 0.
uint32_t putDisposition(DeviceFaces& faces, int32_t channels,
                        const FaceDispositionPutRequest& request, FaceDispositionReply& reply);
uint32_t deleteDisposition(DeviceFaces& faces, const FaceDispositionDelRequest& request,
                           FaceDispositionReply& reply);
// `refused`: the device did not take the person (the reply says "0"); the call still succeeds.
uint32_t operatePerson(DeviceFaces& faces, const FacePersonRequest& request, FacePersonReply& reply,
                       bool& refused);

}  // namespace qxsim
