// BSD sockets; the wait uses poll on the one socket, which, unlike select, has no limit on descriptor numbers.
#include "framework/net/FWSocketBase.h"

#include "framework/base/FWException.h"
#include "framework/net/FWSocketError.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Conditions in which a receive or send simply moved nothing this time.
bool IsTemporary(int error) {
    // These codes mean the call moved nothing this time. Receive and Send turn them into a count
    // of 0 instead of an exception.
    return error == EINTR || error == EAGAIN || error == EWOULDBLOCK || error == EINPROGRESS || error == ENETDOWN;
}

// Bind uses this to set IPV6_V6ONLY on a "::" wildcard. The IPv6 socket then does not also claim
// the IPv4 wildcard on the same port.
bool IsIPv6Wildcard(const FWSocketAddress& address) {
    if (address.Family() != AF_INET6) return false;
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address.storage.data());
    return IN6_IS_ADDR_UNSPECIFIED(&v6->sin6_addr);
}

}  // namespace

FWSocketBase::~FWSocketBase() {
    if (handle >= 0) ::close(handle);
}

// Stream sockets start in kSocketCreated and wait for Connect. Datagram and raw ICMP sockets go
// straight to kSocketDatagram. If SetBlocking throws, the handle stays set and the destructor or
// Close releases it.
void FWSocketBase::Create(int protocol, int family, bool blockingMode) {
    if (handle >= 0) FW_THROW(FWEOperationNotAvailable, "create");
    const int type = protocol == kProtocolICMP ? SOCK_RAW : protocol == kProtocolTCP ? SOCK_STREAM : SOCK_DGRAM;
    handle = ::socket(family, type | SOCK_CLOEXEC, protocol);
    if (handle < 0) FW_THROW(FWESocketError, "socket", SocketErrorText(errno));
    SetState(type == SOCK_STREAM ? kSocketCreated : kSocketDatagram);
    SetBlocking(blockingMode);
}

void FWSocketBase::SetBlocking(bool blockingMode) {
    // Read-modify-write of the file status flags, so only O_NONBLOCK changes.
    const int flags = ::fcntl(handle, F_GETFL);
    if (flags < 0 || ::fcntl(handle, F_SETFL, blockingMode ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) < 0)
        FW_THROW(FWESocketError, "socket ioctl", SocketErrorText(errno));
    blocking = blockingMode;
}

void FWSocketBase::Bind(const FWSocketAddress& address) {
    // Linger on with a zero timeout makes close drop unsent data and reset the connection instead
    // of lingering. The setsockopt result is not checked.
    const linger noLinger{1, 0};
    ::setsockopt(handle, SOL_SOCKET, SO_LINGER, &noLinger, sizeof noLinger);
    if (IsIPv6Wildcard(address)) {
        const int on = 1;
        ::setsockopt(handle, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
    }
    if (::bind(handle, reinterpret_cast<const sockaddr*>(address.storage.data()), address.length) != 0)
        FW_THROW(FWESocketError, "bind", SocketErrorText(errno));
}

void FWSocketBase::Connect(const FWSocketAddress& address) {
    // A non-blocking connect normally fails with EINPROGRESS. The socket is then left in
    // kSocketConnecting, and Wait finishes the connection once poll reports it writable or in
    // error.
    if (::connect(handle, reinterpret_cast<const sockaddr*>(address.storage.data()), address.length) != 0) {
        const int error = errno;
        if (error != EINPROGRESS && error != EWOULDBLOCK && error != EINTR)
            FW_THROW(FWESocketError, "connect", SocketErrorText(error));
        SetState(kSocketConnecting);
        return;
    }
    SetState(kSocketConnecting);
    // Only a blocking socket is marked connected right away. A non-blocking one that connected at
    // once still passes through Wait.
    if (blocking) ConnectCompleted();
}

bool FWSocketBase::Wait(int milliseconds) {
    // Clamped because a negative poll timeout would wait forever. Wait(0) just polls once.
    milliseconds = std::max(milliseconds, 0);
    FWSocketSets wanted;
    if (state == kSocketConnecting) wanted.write = wanted.except = true;
    AddReadInterest(wanted);
    AddWriteInterest(wanted);

    FWSocketSets ready;
    bool anyReady = false;
    // With nothing to watch, or no handle, the call only sleeps for the timeout.
    if (wanted.Empty() || handle < 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    } else {
        pollfd entry{handle, 0, 0};
        if (wanted.read) entry.events |= POLLIN;
        if (wanted.write) entry.events |= POLLOUT;
        if (wanted.except) entry.events |= POLLPRI;
        const int count = ::poll(&entry, 1, milliseconds);
        // EINTR gives no ready events, so it counts like a timeout.
        if (count < 0 && errno != EINTR) FW_THROW(FWESocketError, "select", SocketErrorText(errno));
        if (count > 0) {
            if (entry.revents & POLLNVAL) FW_THROW(FWESocketError, "select", SocketErrorText(EBADF));
            // An error or hang-up marks every wanted direction ready. The handlers then find the
            // actual failure through recv, send or SO_ERROR.
            const bool failed = (entry.revents & (POLLERR | POLLHUP)) != 0;
            ready.read = wanted.read && ((entry.revents & POLLIN) || failed);
            ready.write = wanted.write && ((entry.revents & POLLOUT) || failed);
            ready.except = wanted.except && ((entry.revents & POLLPRI) || failed);
            anyReady = !ready.Empty();
        }
    }
    // A timeout throws only when throwOnTimeout is set and the wait was not a zero-length poll.
    if (!anyReady && throwOnTimeout && milliseconds != 0)
        FW_THROW(FWESocketError, "select", kTimedOutWaitingForPeer);

    // Connect completion runs first and consumes write and except readiness, so HandleWrite does
    // not mistake "connected" for room to send. Read handling runs before write handling.
    if (state == kSocketConnecting) CompleteConnect(ready);
    OnReadable(ready);
    OnWritable(ready);
    return anyReady;
}

void FWSocketBase::CompleteConnect(FWSocketSets& ready) {
    // Neither write nor except readiness means the connect is still pending. The socket stays in
    // kSocketConnecting.
    if (!ready.write && !ready.except) return;
    ready.write = ready.except = false;
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        FW_THROW(FWESocketError, "getsockopt", SocketErrorText(errno));
    // SO_ERROR holds the result of the pending connect. A failure puts the socket back in
    // kSocketCreated before throwing.
    if (error != 0) {
        SetState(kSocketCreated);
        FW_THROW(FWESocketError, "connecting", SocketErrorText(error));
    }
    ConnectCompleted();
}

void FWSocketBase::Close() {
    // Setting the handle to -1 makes a second Close, and the destructor, leave the descriptor
    // alone.
    if (handle >= 0) ::close(handle);
    handle = -1;
    SetState(kSocketClosed);
}

void FWSocketBase::AddReadInterest(FWSocketSets& sets) {
    if (handle >= 0) sets.read = true;
}

void FWSocketBase::AddWriteInterest(FWSocketSets& sets) {
    if (handle >= 0) sets.write = true;
}

void FWSocketBase::OnReadable(FWSocketSets& sets) {
    // The flag is cleared before the handler runs, so one readiness is handled once.
    if (!sets.read) return;
    sets.read = false;
    HandleRead();
}

void FWSocketBase::OnWritable(FWSocketSets& sets) {
    if (!sets.write) return;
    sets.write = false;
    HandleWrite();
}

void FWSocketBase::SetState(int newState) {
    state = newState;
}

void FWSocketBase::ConnectCompleted() {
    SetState(kSocketConnected);
}

std::size_t FWSocketBase::Receive(char* data, std::size_t capacity, bool& closed) {
    closed = false;
    // At most receiveChunk bytes per call. A return of 0 is ambiguous: either a temporary
    // condition or the end of the stream, which `closed` tells apart.
    const ssize_t count = ::recv(handle, data, std::min(capacity, receiveChunk), 0);
    if (count < 0) {
        if (IsTemporary(errno)) return 0;
        FW_THROW(FWESocketError, "receive", SocketErrorText(errno));
    }
    // Zero bytes mean an orderly close only on a connected stream. On a datagram socket an empty
    // datagram is not a close.
    if (count == 0 && state == kSocketConnected) closed = true;
    return static_cast<std::size_t>(count);
}

std::size_t FWSocketBase::Send(std::string_view buffer, std::size_t offset, bool& closed) {
    closed = false;
    if (offset >= buffer.size()) return 0;
    // MSG_NOSIGNAL: a peer that has gone away is an error to report, not a signal that ends the process.
    const ssize_t count =
        ::send(handle, buffer.data() + offset, std::min(buffer.size() - offset, sendChunk), MSG_NOSIGNAL);
    if (count < 0) {
        if (IsTemporary(errno)) return 0;
        // EPIPE means the peer has shut the connection. It is reported through `closed`, like a
        // zero-byte receive, not as an exception.
        if (errno == EPIPE) {
            closed = true;
            return 0;
        }
        FW_THROW(FWESocketError, "send", SocketErrorText(errno));
    }
    return static_cast<std::size_t>(count);
}

std::size_t FWSocketBase::ReadInto(std::string& buffer) {
    const std::size_t before = buffer.size();
    // The buffer grows by a whole chunk, receives in place, and shrinks to what arrived. Example:
    // 10 bytes held and a receiveChunk of 4096 give 4106 bytes; 100 received leaves 110.
    buffer.resize(before + receiveChunk);
    bool closed = false;
    std::size_t count = 0;
    try {
        count = Receive(buffer.data() + before, receiveChunk, closed);
    } catch (...) {
        // Restores the caller's buffer before rethrowing, so no uninitialized tail is left behind.
        buffer.resize(before);
        throw;
    }
    buffer.resize(before + count);
    if (closed) {
        SetState(kSocketPeerClosed);
        if (throwOnClose) FW_THROW(FWESocketError, "read", kConnectionClosedByPeer);
    }
    // The observer sees only the bytes added by this call.
    if (count > 0 && receiveObserver) receiveObserver->Observe(std::string_view(buffer).substr(before));
    return count;
}

// Sends from `offset` and advances it by the bytes actually sent. A caller loops until `offset`
// reaches the buffer's size. The observer sees exactly the slice that went out.
std::size_t FWSocketBase::WriteFrom(std::string_view buffer, std::size_t& offset) {
    bool closed = false;
    const std::size_t count = Send(buffer, offset, closed);
    if (closed) {
        SetState(kSocketPeerClosed);
        if (throwOnClose) FW_THROW(FWESocketError, "write", kConnectionClosedByPeer);
    }
    if (count > 0 && sendObserver) sendObserver->Observe(buffer.substr(offset, count));
    offset += count;
    return count;
}
