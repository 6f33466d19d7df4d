#pragma once

#include <string>

/// The reason text of a socket error number (an errno value); numbers without a text of their
/// own read "No error".
std::string SocketErrorText(int errorNumber);

/// The reason text of a name-resolution result code (a getaddrinfo code). EAI_SYSTEM reads the
/// text of `systemError`, the errno value at the time of the failure.
std::string ResolverErrorText(int resolverCode, int systemError);

/// The reason used when a wait runs out of time or a fetch passes its deadline.
inline constexpr const char* kTimedOutWaitingForPeer = "timed out waiting for peer";
/// The reason used when the peer closes a connection that was still wanted.
inline constexpr const char* kConnectionClosedByPeer = "connection closed by peer";
