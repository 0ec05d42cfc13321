#include "platform/files.h"

#include "platform/win_path.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace kiv::platform {
namespace fs = std::filesystem;

namespace {

std::optional<struct stat> statOf(const fs::path& host) {
    struct stat st {};
    if (host.empty() || ::stat(host.c_str(), &st) != 0) return std::nullopt;
    return st;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool writeAll(const fs::path& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    return std::fclose(f) == 0 && ok;
}

fs::path temporaryBeside(const fs::path& target) {
    static std::mt19937_64 rng{std::random_device{}()};
    return target.parent_path() /
           (".kiv-" + std::to_string(::getpid()) + "-" + std::to_string(rng() % 1000000000) + ".tmp");
}

}  // namespace

bool fileExists(std::string_view p) {
    auto st = statOf(toHost(p));
    return st && S_ISREG(st->st_mode);
}

bool folderExists(std::string_view p) {
    auto st = statOf(toHost(p));
    return st && S_ISDIR(st->st_mode);
}

bool isReadOnly(std::string_view p) {
    auto st = statOf(toHost(p));
    return st && !(st->st_mode & S_IWUSR);
}

bool setReadOnly(std::string_view p, bool readOnly) {
    fs::path host = toHost(p);
    auto st = statOf(host);
    if (!st) return false;
    mode_t mode = readOnly ? (st->st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : (st->st_mode | S_IWUSR);
    return ::chmod(host.c_str(), mode & 07777) == 0;
}

std::optional<std::int64_t> fileSize(std::string_view p) {
    auto st = statOf(toHost(p));
    if (!st || !S_ISREG(st->st_mode)) return std::nullopt;
    return static_cast<std::int64_t>(st->st_size);
}

std::optional<std::int64_t> modifiedTime(std::string_view p) {
    auto st = statOf(toHost(p));
    if (!st) return std::nullopt;
    return static_cast<std::int64_t>(st->st_mtime);
}

bool setModifiedTime(std::string_view p, std::int64_t seconds) {
    struct utimbuf times {static_cast<time_t>(seconds), static_cast<time_t>(seconds)};
    fs::path host = toHost(p);
    return !host.empty() && ::utime(host.c_str(), &times) == 0;
}

std::optional<std::string> readFile(std::string_view p) {
    fs::path host = toHost(p);
    auto st = statOf(host);
    if (!st || !S_ISREG(st->st_mode)) return std::nullopt;
    std::ifstream in(host, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool replaceFile(std::string_view p, std::string_view bytes) {
    fs::path target = toHost(p);
    if (target.empty()) return false;
    std::error_code ec;
    if (!fs::is_directory(target.parent_path(), ec)) return false;
    auto existing = statOf(target);
    if (existing && !S_ISREG(existing->st_mode)) return false;
    fs::path temp = temporaryBeside(target);
    if (!writeAll(temp, bytes)) {
        fs::remove(temp, ec);
        return false;
    }
    mode_t mode = existing ? (existing->st_mode & 07777) : 0644;
    ::chmod(temp.c_str(), mode);
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool appendFile(std::string_view p, std::string_view bytes) {
    fs::path host = toHost(p);
    if (host.empty()) return false;
    std::FILE* f = std::fopen(host.c_str(), "ab");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

bool removeFile(std::string_view p) {
    fs::path host = toHost(p);
    auto st = statOf(host);
    if (!st || S_ISDIR(st->st_mode)) return false;
    return ::unlink(host.c_str()) == 0;
}

bool renameFile(std::string_view from, std::string_view to) {
    fs::path src = toHost(from), dst = toHost(to);
    if (src.empty() || dst.empty() || !statOf(src)) return false;
    if (statOf(dst)) {
        // Windows refuses a rename onto an existing file; a change of case alone is allowed.
        std::error_code ec;
        if (!fs::equivalent(src, dst, ec)) return false;
    }
    return std::rename(src.c_str(), dst.c_str()) == 0;
}

bool copyFile(std::string_view from, std::string_view to) {
    auto bytes = readFile(from);
    return bytes && replaceFile(to, *bytes);
}

bool makeFolder(std::string_view p) {
    fs::path host = toHost(p);
    std::error_code ec;
    return !host.empty() && fs::create_directory(host, ec);
}

std::vector<FolderEntry> listFolder(std::string_view p) {
    std::vector<FolderEntry> entries;
    fs::path host = toHost(p);
    std::error_code ec;
    for (fs::directory_iterator it(host, ec), end; !ec && it != end; it.increment(ec)) {
        auto st = statOf(it->path());
        if (!st) continue;
        std::string name = it->path().filename().string();
        if (name.rfind(".kiv-", 0) == 0 && name.size() > 4 && name.ends_with(".tmp")) continue;
        entries.push_back({name, S_ISDIR(st->st_mode) != 0, !(st->st_mode & S_IWUSR),
                           static_cast<std::int64_t>(st->st_size),
                           static_cast<std::int64_t>(st->st_mtime)});
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        std::string ua = upper(a.name), ub = upper(b.name);
        return ua != ub ? ua < ub : a.name < b.name;
    });
    return entries;
}

}  // namespace kiv::platform
