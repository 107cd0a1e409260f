/*
 * Makes and loads the device key. LoadOrCreate opens the file, checks its type, mode and size
 * through the open descriptor, and reads it; when there is no file it takes a key from Generate,
 * writes it under a temporary name beside the target and links it into place. If the link finds
 * that a file has appeared there, the loop starts again and reads that one. Libsodium has to be
 * initialised before random bytes are drawn, so both entry points go through SodiumReady first.
 */
#include "platform/store/DeviceKey.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

namespace lh {
namespace {

bool SodiumReady() {
    // The static runs sodium_init once, even with several threads calling. It returns 1 when the
    // library was already initialised, so only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::string Reason(int error) {
    return std::generic_category().message(error);
}

Error Failure(const std::filesystem::path& path, const std::string& what) {
    return Error{"device key file " + path.string() + ": " + what};
}

// Closes the descriptor on every way out of a function.
class Descriptor {
  public:
    // Takes ownership of fd; a negative value stands for a failed open and is never closed.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }

  private:
    int fd_;
};

std::string ModeText(mode_t mode) {
    // The mask drops the file type bits, so a regular file with mode 0644 gives "0644", four
    // digits and the terminator.
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped; a signal
    // before any byte was written just repeats the call.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the new directory entry survive a power cut along with the file's contents.
void SyncDirectory(const std::filesystem::path& directory) {
    const Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A failure here is not reported: the key is already linked into place and can be used.
    if (dir.IsOpen()) {
        ::fsync(dir.Get());
    }
}

}  // namespace

DeviceKey::~DeviceKey() {
    // sodium_memzero is not optimised away as a plain memset before destruction could be. Each
    // copy of a key wipes its own bytes.
    sodium_memzero(bytes_.data(), bytes_.size());
}

Result<DeviceKey> DeviceKey::Generate() {
    if (!SodiumReady()) {
        return Error{"libsodium could not be initialised; no device key can be made"};
    }
    DeviceKey key;
    randombytes_buf(key.bytes_.data(), key.bytes_.size());
    return key;
}

Result<DeviceKey> DeviceKey::LoadOrCreate(const std::filesystem::path& path) {
    if (!SodiumReady()) {
        return Failure(path, "libsodium could not be initialised");
    }
    for (;;) {
        const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (file.IsOpen()) {
            struct stat info {};
            // fstat asks about the open descriptor, not the path, so the checks hold for the very
            // file that is read below.
            if (::fstat(file.Get(), &info) != 0) {
                return Failure(path, Reason(errno));
            }
            if (!S_ISREG(info.st_mode)) {
                return Failure(path, "is not a regular file");
            }
            // Any bit beyond owner read and write is refused: 0640 leaves 0040 and fails, while
            // 0600 and 0400 leave nothing and pass.
            if ((info.st_mode & 07777 & ~mode_t{0600}) != 0) {
                return Failure(path, "has mode " + ModeText(info.st_mode) +
                                         ", which lets others read or change it; it must be "
                                         "0600 (chmod 600 the file)");
            }
            if (info.st_size != static_cast<off_t>(kSize)) {
                return Failure(path, "holds " + std::to_string(info.st_size) +
                                         " bytes, but a device key is exactly " +
                                         std::to_string(kSize) +
                                         "; restore the right file, or move this one away to "
                                         "start over without the progress it protects");
            }
            DeviceKey key;
            std::size_t done = 0;
            while (done < kSize) {
                const ssize_t n = ::read(file.Get(), key.bytes_.data() + done, kSize - done);
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                // A read of 0 means the file became shorter after its size was checked.
                if (n <= 0) {
                    return Failure(path, n < 0 ? Reason(errno) : "ended early while reading");
                }
                done += static_cast<std::size_t>(n);
            }
            return key;
        }
        // errno still comes from the open above. Only a missing file leads to creation; one that
        // exists but cannot be opened is reported.
        if (errno != ENOENT) {
            return Failure(path, "could not be opened: " + Reason(errno));
        }

        auto fresh = Generate();
        if (!fresh) {
            return fresh;
        }
        // Write the whole key under a temporary name, then link it into place: the key file
        // either does not exist or is complete, and a key another process created meanwhile
        // is never replaced.
        std::string temporaryName = path.string() + ".new-XXXXXX";
        // mkostemp replaces the X characters in place, so it needs a writable, null-terminated
        // copy.
        std::vector<char> pattern(temporaryName.begin(), temporaryName.end());
        pattern.push_back('\0');
        const Descriptor temporary(::mkostemp(pattern.data(), O_CLOEXEC));
        if (!temporary.IsOpen()) {
            return Failure(path, "could not be created: " + Reason(errno));
        }
        temporaryName.assign(pattern.data());
        // The order matters: the contents are synced before the link gives them their final name.
        // fchmod sets the mode exactly, whatever the umask.
        const bool written = ::fchmod(temporary.Get(), 0600) == 0 &&
                             WriteAll(temporary.Get(), fresh.value().Bytes()) &&
                             ::fsync(temporary.Get()) == 0;
        // Saved at once, because link and unlink below may overwrite errno.
        const int writeError = errno;
        // link fails with EEXIST when the name is taken, where rename would replace the file. The
        // unlink that follows drops just the temporary name.
        const int linked = written ? ::link(temporaryName.c_str(), path.c_str()) : -1;
        const int linkError = errno;
        ::unlink(temporaryName.c_str());
        if (!written) {
            return Failure(path, "could not be written: " + Reason(writeError));
        }
        if (linked != 0 && linkError != EEXIST) {
            return Failure(path, "could not be created: " + Reason(linkError));
        }
        if (linked == 0) {
            // A bare file name has no parent path, so its directory is the current one.
            SyncDirectory(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
            return fresh;
        }
        // Another process created the key first; read the one it wrote.
    }
}

}  // namespace lh
