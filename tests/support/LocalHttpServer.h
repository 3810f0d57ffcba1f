// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <arpa/inet.h>
#include <condition_variable>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace swimreg::test {

// A TCP socket bound to a free port of the loopback address; the port goes to `port`.
inline int boundSocket(int& port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
    port = ntohs(a.sin_port);
    return s;
}

// An HTTP server on 127.0.0.1 inside the test, for the answers a real server gives when something
// goes wrong: each path is answered as it was set up, one request a connection. A path not set up
// is a 404.
class LocalHttpServer {
public:
    enum class Answer {
        Whole, // 200 with the body and its length
        CutWithoutLength, // 200 without a length, half of the body, then the connection closes
        Stall, // 200 with the length, half of the body, then nothing until released
    };

    LocalHttpServer()
    {
        m_socket = boundSocket(m_port);
        ::listen(m_socket, 16);
        m_acceptor = std::thread([this] { acceptLoop(); });
    }
    ~LocalHttpServer()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        m_acceptor.join();
        for (std::thread& t : m_connections)
            t.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string root() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    // `path` starts with "/".
    void serve(const std::string& path, std::string body, Answer answer = Answer::Whole)
    {
        std::lock_guard lock(m_mutex);
        m_files[path] = {std::move(body), answer};
    }
    // Stalled answers send the rest of their body and end.
    void release()
    {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
    }
    // How many requests reached a stalled answer so far.
    int stalls() const
    {
        std::lock_guard lock(m_mutex);
        return m_stalls;
    }

private:
    struct File {
        std::string body;
        Answer answer;
    };

    void acceptLoop()
    {
        for (;;) {
            const int c = ::accept(m_socket, nullptr, nullptr);
            if (c < 0)
                return;
            std::lock_guard lock(m_mutex);
            if (m_stop) {
                ::close(c);
                return;
            }
            m_connections.emplace_back([this, c] {
                answer(c);
                ::close(c);
            });
        }
    }

    static void sendAll(int c, const std::string& bytes)
    {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(c, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<std::size_t>(n);
        }
    }

    void answer(int c)
    {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        std::unique_lock lock(m_mutex);
        const auto found = m_files.find(path);
        if (found == m_files.end()) {
            lock.unlock();
            sendAll(c, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
        const File file = found->second;
        const std::string length = "Content-Length: " + std::to_string(file.body.size()) + "\r\n";
        const std::string half = file.body.substr(0, file.body.size() / 2);
        switch (file.answer) {
        case Answer::Whole:
            lock.unlock();
            sendAll(c, "HTTP/1.1 200 OK\r\n" + length + "Connection: close\r\n\r\n" + file.body);
            return;
        case Answer::CutWithoutLength:
            lock.unlock();
            sendAll(c, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + half);
            return;
        case Answer::Stall:
            ++m_stalls;
            lock.unlock();
            sendAll(c, "HTTP/1.1 200 OK\r\n" + length + "Connection: close\r\n\r\n" + half);
            lock.lock();
            m_changed.wait(lock, [this] { return m_stop || m_released; });
            lock.unlock();
            sendAll(c, file.body.substr(half.size()));
            return;
        }
    }

    int m_socket = -1;
    int m_port = 0;
    std::thread m_acceptor;
    std::vector<std::thread> m_connections;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, File> m_files;
    bool m_stop = false;
    bool m_released = false;
    int m_stalls = 0;
};

} // namespace swimreg::test
