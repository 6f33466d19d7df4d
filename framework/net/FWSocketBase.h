#pragma once

#include "framework/net/FWSocketAddress.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

/// Socket states.
enum FWSocketState : int {
    kSocketClosed = 0,
    kSocketCreated = 1,
    kSocketConnecting = 2,
    kSocketConnected = 3,
    kSocketPeerClosed = 4,
    kSocketDatagram = 6,
};

/// Readiness that a wait asks for and, after it, what became ready.
struct FWSocketSets {
    bool read = false;
    bool write = false;
    bool except = false;

    bool Empty() const { return !read && !write && !except; }
};

/// Handed a copy of every chunk a socket receives or sends.
class FWSocketObserver {
public:
    virtual ~FWSocketObserver() = default;
    virtual void Observe(std::string_view chunk) = 0;
};

/// One operating-system socket with its state and a wait for readiness. Every operation
/// throws on failure (FWESocketError unless said otherwise). One thread at a time.
class FWSocketBase {
public:
    FWSocketBase() = default;
    FWSocketBase(const FWSocketBase&) = delete;
    FWSocketBase& operator=(const FWSocketBase&) = delete;
    /// Closes the handle.
    virtual ~FWSocketBase();

    /// A raw socket for ICMP, a stream socket for TCP, a datagram socket otherwise.
    /// A socket that already has a handle throws FWEOperationNotAvailable for "create".
    void Create(int protocol, int family, bool blockingMode);
    void SetBlocking(bool blockingMode);
    void Bind(const FWSocketAddress& address);
    /// Starts connecting; a blocking socket is connected on return, a non-blocking one is
    /// left connecting and completes in a later Wait.
    void Connect(const FWSocketAddress& address);
    /// Waits at most `milliseconds` (a negative time counts as 0, never as "for ever") for what
    /// the socket is interested in and handles what became ready. Returns whether anything
    /// became ready. A wait with nothing to wait for sleeps for the whole time. A time-out
    /// throws for "select" with "timed out waiting for peer" when throwOnTimeout is set and the
    /// time was not 0.
    bool Wait(int milliseconds);
    /// Closes the handle; the state becomes closed.
    virtual void Close();

    int GetState() const { return state; }
    int Handle() const { return handle; }

    bool blocking = false;
    std::size_t receiveChunk = 32000;
    std::size_t sendChunk = 32000;
    /// A peer close during a read or a write throws "connection closed by peer".
    bool throwOnClose = true;
    bool throwOnTimeout = true;
    std::unique_ptr<FWSocketObserver> receiveObserver;
    std::unique_ptr<FWSocketObserver> sendObserver;

protected:
    virtual void AddReadInterest(FWSocketSets& sets);
    virtual void AddWriteInterest(FWSocketSets& sets);
    virtual void OnReadable(FWSocketSets& sets);
    virtual void OnWritable(FWSocketSets& sets);
    /// Reads what is available into the socket's own buffer.
    virtual void HandleRead() = 0;
    /// Writes what is queued from the socket's own buffer.
    virtual void HandleWrite() = 0;
    virtual void SetState(int newState);
    /// A connection has just been established (state is still connecting).
    virtual void ConnectCompleted();
    /// Receives at most `capacity` bytes (and at most receiveChunk); sets `closed` when the
    /// peer has closed. Temporary conditions give 0 without error.
    virtual std::size_t Receive(char* data, std::size_t capacity, bool& closed);
    /// Sends from `offset`, at most sendChunk bytes; returns how many were sent.
    virtual std::size_t Send(std::string_view buffer, std::size_t offset, bool& closed);

    /// Receives into the end of `buffer`, hands the bytes to the receive observer; on a peer
    /// close moves to state 4 and, with throwOnClose, throws for "read".
    std::size_t ReadInto(std::string& buffer);
    /// Sends from `buffer` at `offset`, advances it, hands the bytes to the send observer; on a
    /// peer close moves to state 4 and, with throwOnClose, throws for "write".
    std::size_t WriteFrom(std::string_view buffer, std::size_t& offset);

    int handle = -1;
    int state = kSocketClosed;

private:
    void CompleteConnect(FWSocketSets& ready);
};
