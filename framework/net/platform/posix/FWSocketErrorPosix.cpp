// The socket error texts keyed by errno and getaddrinfo codes, so messages read the same on every system.
#include "framework/net/FWSocketError.h"

#include <cerrno>
#include <netdb.h>

// Maps errno values to fixed English texts instead of strerror, so a message reads the same on
// every system.
std::string SocketErrorText(int errorNumber) {
    switch (errorNumber) {
        case EINTR: return "Interrupted system call";
        // The text is returned exactly as written here.
        case EBADF: return "WSAEBADF";
        case EACCES: return "Permission denied";
        case EFAULT: return "Bad address";
        case EINVAL: return "Invalid argument";
        case EMFILE: return "Too many open files";
        case EWOULDBLOCK: return "Operation would block";
        case EINPROGRESS: return "Operation in progress";
        case EALREADY: return "Operation already in progress";
        case ENOTSOCK: return "Operation on nonsocket";
        case EDESTADDRREQ: return "Destination address required";
        case EMSGSIZE: return "Message too long";
        case EPROTOTYPE: return "Protocol wrong type for socket";
        case ENOPROTOOPT: return "Bad protocol option";
        case EPROTONOSUPPORT: return "Protocol not supported";
        case ESOCKTNOSUPPORT: return "Socket type not supported";
        case EOPNOTSUPP: return "Operation not supported";
        case EPFNOSUPPORT: return "Protocol family not supported";
        case EAFNOSUPPORT: return "Address family not supported by protocol family";
        case EADDRINUSE: return "Address already in use";
        case EADDRNOTAVAIL: return "Address not available";
        case ENETDOWN: return "Network is down";
        case ENETUNREACH: return "Network is unreachable";
        case ENETRESET: return "Network dropped connection on reset";
        case ECONNABORTED: return "Connection aborted";
        case ECONNRESET: return "Connection reset by peer";
        case ENOBUFS: return "No buffer space available";
        case EISCONN: return "Socket already connected";
        case ENOTCONN: return "Socket not connected";
        case ESHUTDOWN: return "Cannot send after socket shutdown";
        case ETOOMANYREFS: return "WSAETOOMANYREFS";
        case ETIMEDOUT: return "Connection timed out";
        case ECONNREFUSED: return "Connection refused";
        case ELOOP: return "WSAELOOP";
        case ENAMETOOLONG: return "WSAENAMETOOLONG";
        case EHOSTDOWN: return "Host is down";
        case EHOSTUNREACH: return "Host is unreachable";
        case ENOTEMPTY: return "WSAENOTEMPTY";
        case EUSERS: return "WSAEUSERS";
        case EDQUOT: return "WSAEDQUOT";
        case ESTALE: return "WSAESTALE";
        case EREMOTE: return "WSAEREMOTE";
        // Any value not listed here, 0 included, reads "No error".
        default: return "No error";
    }
}

// Maps getaddrinfo's EAI codes to texts. Several codes borrow the errno text of the matching
// socket condition.
std::string ResolverErrorText(int resolverCode, int systemError) {
    switch (resolverCode) {
        case EAI_SERVICE: return "Authoritative answer: Service not found";
        case EAI_NONAME: return "Authoritative answer: Host not found";
        case EAI_AGAIN: return "Non-authoritative: Host not found or server down";
        case EAI_FAIL: return "Non recoverable error";
        // No data for a name and no address in the requested family read the same.
        case EAI_NODATA:
        case EAI_ADDRFAMILY: return "Valid name, no data record of requested type";
        // A family, socket type, flag or memory problem reads like the corresponding socket error,
        // so callers see one wording for both paths.
        case EAI_FAMILY: return SocketErrorText(EAFNOSUPPORT);
        case EAI_SOCKTYPE: return SocketErrorText(ESOCKTNOSUPPORT);
        case EAI_BADFLAGS: return SocketErrorText(EINVAL);
        case EAI_MEMORY: return SocketErrorText(ENOBUFS);
        // EAI_SYSTEM means getaddrinfo failed in a system call. The errno captured by the caller
        // is translated instead.
        case EAI_SYSTEM: return SocketErrorText(systemError);
        default: return "No error";
    }
}
