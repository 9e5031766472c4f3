// Face library tests: a logged-in camera with a face library, host person records, and the
// requests the adapter handed the library.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "adapter_fixture.h"
#include "journal_records.h"
#include "printed_outcome.h"

namespace keldan::test {

// The library's error numbers as the face functions print them.
inline const std::string kPrintedTimeout = "80000068";
inline const std::string kPrintedNotFound = "80000072";
inline const std::string kPrintedInvalidHandle = "80000070";
inline const std::string kPrintedParameter = "8000006a";

// A text of exactly `length` characters: `stem` repeated and cut.
std::string textOfLength(size_t length, const std::string& stem = "abcdefghij");

// A host person of group `groupId` with every text and value set.
SDK_FACE_PERSON personOf(const std::string& groupId);

// Copies up to the field's size of `text`; a text of the field's size leaves no NUL.
template <size_t N>
void fillField(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N));
}

class FaceTest : public CameraTest {
  protected:
    // Adds a group through the adapter; its identifier as the host got it.
    std::string addGroup(const std::string& name);
    // Adds a person through the adapter; the identifier the host got.
    std::string addPerson(SDK_FACE_PERSON& person);
};

}  // namespace keldan::test
