#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sp::test {

// A self-signed certificate and its key, made with OpenSSL for the given names
// ("IP:127.0.0.1", "DNS:localhost"), written as PEM files into a folder.
struct TestCertificate {
    std::filesystem::path certFile;
    std::filesystem::path keyFile;

    static TestCertificate Make(const std::filesystem::path& folder, const std::string& stem,
                                const std::vector<std::string>& subjectAltNames);
};

} // namespace sp::test
