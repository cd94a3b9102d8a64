#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace sorlet_test {

// feed_server.py on 127.0.0.1 with a certificate of a CA made for this server alone by
// openssl. The files it serves live in root(); it stops with this object, or by itself.
class LocalHttpsServer {
public:
    LocalHttpsServer();
    ~LocalHttpsServer();
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

    bool running() const { return port_ > 0; }
    std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
    std::filesystem::path ca_file() const { return dir_ / "ca.pem"; }
    std::filesystem::path root() const { return dir_ / "root"; }

private:
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace sorlet_test
