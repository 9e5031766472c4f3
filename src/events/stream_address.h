// The device address and request URL of an HTTP event stream.
#pragma once

#include <string>
#include <string_view>

namespace keldan::events {

struct EventStreamSettings;

// A host name, an IPv4 address or a bracketed IPv6 address, with an optional ":port" (1..65535).
// Anything else (spaces, '/', '@', '?', '#', control bytes...) could change what the URL asks
// for, so it is refused.
bool isStreamAddress(std::string_view address);

// "http://<address>/cgi-bin/snapManager.cgi?action=attachFileProc&channel=<c>&heartbeat=<h>
// &Flags[0]=Event&Events=[<names joined by %2C>]".
std::string eventStreamUrl(const EventStreamSettings& settings);

}  // namespace keldan::events
