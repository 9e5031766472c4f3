// MD5 (RFC 1321), for the digest authentication of the stand-in's HTTP event server. Not for
// anything that needs a secure hash.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qxsim {

using Md5Digest = std::array<uint8_t, 16>;

Md5Digest md5(std::string_view bytes);
// The digest as 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);

}  // namespace qxsim
