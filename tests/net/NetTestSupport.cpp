/*
 * Gives the network tests their outside helpers. ChildProcess starts a program with posix_spawnp,
 * optionally reads its standard output through a pipe, and ends it when destroyed. TestServer and
 * TestProxy build on ChildProcess: the Python server announces its port on its first output line,
 * while tinyproxy gets a port picked beforehand and is polled until it accepts. Certificates are
 * made once with the openssl command and cached in the build tree, and a global test environment
 * creates them and sets SSL_CERT_FILE before the first test. The loopback socket helpers let a
 * test play the server itself or find an unused port.
 */
#include "tests/net/NetTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// posix_spawnp needs the parent's environment passed explicitly; passing it lets children see
// SSL_CERT_FILE and SSL_CERT_DIR once Certificates has set them.
extern char** environ;

namespace corvanel::test {

namespace {

// The absolute path is used when it exists; otherwise posix_spawnp looks up "python3" on PATH.
std::string Python() {
    return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// For a data folder X/data this gives X/net/http_test_server.py.
std::string ServerScript() {
    return (TestDataDir().parent_path() / "net" / "http_test_server.py").string();
}

// Each argument is put in single quotes so paths with spaces survive the shell; all output is
// discarded, and any non-zero status throws with the whole command line.
void Run(const std::vector<std::string>& arguments) {
    std::string command;
    for (const auto& argument : arguments) command += "'" + argument + "' ";
    command += ">/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

bool Accepts(int port) {
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

// Makes a key and a certificate for `subject` with `extensions`, signed by the test
// authority (or by itself with an empty authority), valid for `days` (negative: expired).
void MakeCertificate(const std::filesystem::path& folder, const std::string& name, const std::string& subject,
                     const std::string& extensions, int days, bool selfSigned) {
    // The .csr and .ext files only feed the signing step; the .key and .pem files are what the
    // tests use.
    const std::string key = (folder / (name + ".key")).string();
    const std::string cert = (folder / (name + ".pem")).string();
    const std::string request = (folder / (name + ".csr")).string();
    const std::string extensionFile = (folder / (name + ".ext")).string();
    WriteBytes(extensionFile, extensions + "\n");
    // Makes an unencrypted (-nodes) P-256 key together with a signing request for `subject`.
    Run({"openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", key, "-out",
         request, "-subj", subject});
    // Without self-signing, ca.pem and ca.key must already be in `folder`; CertificateFolder makes
    // the authority before any server certificate. -CAcreateserial writes the serial file that
    // openssl needs.
    if (selfSigned) {
        Run({"openssl", "x509", "-req", "-in", request, "-signkey", key, "-out", cert, "-days", std::to_string(days),
             "-extfile", extensionFile});
    } else {
        Run({"openssl", "x509", "-req", "-in", request, "-CA", (folder / "ca.pem").string(), "-CAkey",
             (folder / "ca.key").string(), "-CAcreateserial", "-out", cert, "-days", std::to_string(days), "-extfile",
             extensionFile});
    }
}

// SetUp runs before the first test, so the files exist and the SSL variables are set before any
// socket library object is created.
class CertificateEnvironment : public ::testing::Environment {
public:
    void SetUp() override { Certificates(); }
};

// Registered during static initialisation; the variable exists only to force the call, and
// googletest owns the environment from then on.
const auto* const registered = ::testing::AddGlobalTestEnvironment(new CertificateEnvironment);

}  // namespace

// The pipe is made close-on-exec, and the dup2 onto standard output gives the child a copy without
// that flag, so the child keeps only its standard output. Standard error always goes to /dev/null.
ChildProcess::ChildProcess(const std::vector<std::string>& arguments, bool captureOutput) {
    int pipeEnds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (captureOutput) {
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The pointers point into `arguments` and are needed only during the spawn; the list ends with
    // nullptr as exec requires.
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // posix_spawnp returns an error number rather than setting errno; zero means the child was
    // started.
    const int failed = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so that reads see end of file once the child exits.
    if (captureOutput) {
        ::close(pipeEnds[1]);
        output = pipeEnds[0];
    }
    if (failed != 0) {
        // pid goes back to -1 before the throw, so no process id is kept for a child that never
        // ran.
        pid = -1;
        throw std::runtime_error("cannot start " + arguments.front());
    }
}

// Sends SIGTERM, then checks up to 40 times at 50 ms intervals (about 2 s). After that it sends
// SIGKILL and waits without a limit, so no zombie is left behind.
ChildProcess::~ChildProcess() {
    if (output >= 0) ::close(output);
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 40; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// Reads one byte at a time so nothing past the newline is consumed and later lines stay in the
// pipe. Each poll waits only for the time left, clamped at 0. A time-out, end of file or read
// error returns empty and drops any partial line, so a real empty line looks like a time-out.
std::string ChildProcess::ReadLine(int milliseconds) {
    std::string line;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (output >= 0 && std::chrono::steady_clock::now() < end) {
        pollfd entry{output, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (::poll(&entry, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0))) <= 0) break;
        char c = 0;
        if (::read(output, &c, 1) != 1) break;
        if (c == '\n') return line;
        line += c;
    }
    return {};
}

// "tls" passes the certificate and key to the script; every other mode passes just its name.
// Output is captured so the port can be read.
TestServer::TestServer(std::string_view mode, const std::string& certificate, const std::string& key)
    : process(mode == "tls" ? std::vector<std::string>{Python(), ServerScript(), "tls", certificate, key}
                            : std::vector<std::string>{Python(), ServerScript(), std::string(mode)},
              true) {
    // Allows up to 15 s for the first line; "PORT 41234" gives port 41234. A line not starting
    // with "PORT " throws, and a non-numeric rest makes stoi throw.
    const std::string line = process.ReadLine(15000);
    if (line.rfind("PORT ", 0) != 0) throw std::runtime_error("test server did not start");
    port = std::stoi(line.substr(5));
}

std::string TestServer::Url(std::string_view path, std::string_view scheme) const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + std::string(path);
}

// The proxy listens and allows clients only on 127.0.0.1. The BasicAuth line is written only for a
// non-empty user.
TestProxy::TestProxy(const std::string& user, const std::string& password) : port(FreeLoopbackPort()) {
    std::string config = "Port " + std::to_string(port) +
                         "\nListen 127.0.0.1\nTimeout 20\nMaxClients 8\nAllow 127.0.0.1\nLogLevel Critical\n";
    if (!user.empty()) config += "BasicAuth " + user + " " + password + "\n";
    WriteBytes(folder.Path() / "tinyproxy.conf", config);
    // -d keeps tinyproxy in the foreground, so the spawned process id is the proxy itself and
    // ChildProcess can end it.
    process = std::make_unique<ChildProcess>(
        std::vector<std::string>{"tinyproxy", "-d", "-c", folder.File("tinyproxy.conf")}, false);
    // Polls up to 100 times at 50 ms (about 5 s); the final check throws if the port still
    // refuses.
    for (int i = 0; i < 100 && !Accepts(port); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!Accepts(port)) throw std::runtime_error("tinyproxy did not start");
}

// Making the certificates costs seconds, and every test may run in a process of its own, so
// they are made once into the build tree and reused while they are less than a day old.
// Concurrent test processes each make their own set in a private folder and the first rename wins.
std::filesystem::path CertificateFolder() {
    namespace fs = std::filesystem;
    // self.pem serves as the marker that a set is complete, and age is taken from ca.pem.
    // Everything is valid for 2 days and reused for under 24 hours, so a reused set still has at
    // least a day of validity.
    const fs::path folder = fs::path(CORVANEL_BINARY_DIR) / "tests" / "net-certificates";
    std::error_code ignored;
    if (fs::exists(folder / "self.pem")) {
        const auto age = fs::file_time_type::clock::now() - fs::last_write_time(folder / "ca.pem", ignored);
        if (age < std::chrono::hours(24)) return folder;
        fs::remove_all(folder, ignored);
    }
    // A folder named after this process id keeps concurrent test processes from writing into each
    // other's files.
    const fs::path made = folder.string() + ".making-" + std::to_string(::getpid());
    fs::create_directories(made);
    Run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout",
         (made / "ca.key").string(), "-out", (made / "ca.pem").string(), "-subj", "/CN=Corvanel Test CA", "-days",
         "2"});
    const std::string local = "subjectAltName=IP:127.0.0.1,DNS:localhost";
    MakeCertificate(made, "trusted", "/CN=localhost", local, 2, false);
    // "expired" uses -1 days, "other" names only other.test, so a host-name check fails, and
    // "self" has no link to the test authority, so its chain check fails.
    MakeCertificate(made, "expired", "/CN=localhost", local, -1, false);
    MakeCertificate(made, "other", "/CN=other.test", "subjectAltName=DNS:other.test", 2, false);
    MakeCertificate(made, "self", "/CN=localhost", local, 2, true);
    // If another process renamed its set into place first, this rename fails. This process's copy
    // is then removed and the winner's folder is returned; a successful call clears `ignored`.
    fs::rename(made, folder, ignored);
    if (ignored) fs::remove_all(made, ignored);
    return folder;
}

// The function-local static runs its initialiser once, thread-safely, on the first call from the
// environment's SetUp. setenv's last argument 1 overwrites any value already in the environment.
const TestCertificates& Certificates() {
    static const TestCertificates certificates = [] {
        const auto path = CertificateFolder();
        // Trust the test authority alone; the socket library reads this when it is created.
        ::setenv("SSL_CERT_FILE", (path / "ca.pem").c_str(), 1);
        ::setenv("SSL_CERT_DIR", (path / "no-such-folder").c_str(), 1);
        auto file = [&](const char* name) { return (path / name).string(); };
        return TestCertificates{file("trusted.pem"), file("trusted.key"), file("expired.pem"), file("expired.key"),
                                file("other.pem"),   file("other.key"),   file("self.pem"),    file("self.key")};
    }();
    return certificates;
}

// Binding port 0 lets the system choose a free port, which getsockname then reads back into
// `port`.
LoopbackListener::LoopbackListener(int backlog) {
    handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(handle, backlog) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    ::getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener() {
    ::close(handle);
}

// Waits up to 5 s; returns -1 on time-out or poll error, and accept4 may itself return -1.
int LoopbackListener::Accept() {
    pollfd entry{handle, POLLIN, 0};
    if (::poll(&entry, 1, 5000) != 1) return -1;
    return ::accept4(handle, nullptr, nullptr, SOCK_CLOEXEC);
}

// `listener` is declared before `filler`, so it already listens when `filler` connects. With
// backlog 0 that one connection fills the queue, and further connection requests are dropped.
UnansweredLoopbackPort::UnansweredLoopbackPort() : filler(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(listener.Port()));
    if (::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot fill the listen queue");
}

// Only `filler` is closed here; the listener's own destructor closes its socket after this body
// runs.
UnansweredLoopbackPort::~UnansweredLoopbackPort() {
    ::close(filler);
}

// Binds port 0 to learn a port the system would hand out, then closes the socket again. The port
// is free only at that moment and may be taken later.
int FreeLoopbackPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

}  // namespace corvanel::test
