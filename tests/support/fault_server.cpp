/*
 * Runs a Python HTTP server as a child process for the life of an object, joined to it by two
 * pipes. The child prints its port as the first line of its output, and the constructor blocks
 * until that line is read, so addresses can be built as soon as it returns. The free functions add
 * what else an HTTP test needs: a dead address, short limits and a bounded polling loop.
 */
#include "support/fault_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

extern char** environ;

namespace huruf::test {

FaultServer::FaultServer() {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("fault server: no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The child must not keep the write end of its own input, or it would see no end of file when
    // the parent closes its copy.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string python = HURUF_PYTHON, script = HURUF_FAULT_SERVER;
    char* argv[] = {python.data(), script.data(), nullptr};
    const int spawned = posix_spawn(&m_pid, python.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end closed, a child that exits without printing gives
    // end of file below instead of a read that blocks for good.
    close(in[0]);
    close(out[1]);
    m_stdin = in[1];
    if (spawned != 0) throw std::runtime_error("fault server: cannot run " + python);
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    m_port = std::atoi(line.c_str());
    if (m_port <= 0) throw std::runtime_error("fault server: no port");
}

FaultServer::~FaultServer() {
    // Closing its standard input tells the server to stop.
    close(m_stdin);
    waitpid(m_pid, nullptr, 0);
}

std::string FaultServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::string unreachableUrl(const std::string& path) {
    // A port that was just free: bound, then let go.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays 0, which asks the system to pick a free one; getsockname then reads back
    // which.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + path;
}

HttpLimits quickLimits() {
    HttpLimits limits;
    limits.connectTimeoutMs = 2000;
    limits.lowSpeedBytesPerSecond = 1000;
    limits.lowSpeedSeconds = 1;
    limits.pictureDeadlineMs = 3000;
    limits.textDeadlineMs = 3000;
    limits.maxTextBytes = 4 * 1024;
    limits.maxPictureBytes = 256 * 1024;
    return limits;
}

void pollUntilIdle(PolledHttpClient& client, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        client.poll();
        if (!client.transfersUnderWay()) return;
        // Waits at most 50 ms at a time, so the deadline is checked often. Running out of time
        // returns quietly, with transfers possibly still under way.
        client.waitForActivity(50);
    } while (std::chrono::steady_clock::now() < end);
}

}  // namespace huruf::test
