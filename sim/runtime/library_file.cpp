/*
 * Opens the file read-only and checks its ELF header, then checks the program header table, each
 * segment and the section header table against the file's size. The first problem found is
 * returned as a message. Only placement within the file is checked, not what the bytes contain.
 */
#include "runtime/library_file.h"

#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "files/read_only_file.h"

namespace sim {

namespace {

#if defined(__x86_64__)
constexpr Elf64_Half kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr Elf64_Half kMachine = EM_AARCH64;
#else
#error "the host checks modules for x86-64 and AArch64 only"
#endif

bool readAt(int fd, void* into, std::size_t size, std::uint64_t offset) {
    // A short read counts as failure, so a file ending inside a header is reported rather than
    // read partially.
    return pread(fd, into, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

// True when [offset, offset + count × size) lies within the file.
bool within(std::uint64_t offset, std::uint64_t count, std::uint64_t size, std::uint64_t file) {
    // Comparing count with file / size first keeps count × size from overflowing, and offset ≤
    // file keeps file - offset from wrapping. Example: 3 headers of 56 bytes at offset 64 need a
    // file of at least 232 bytes.
    if (size != 0 && count > file / size) return false;
    return offset <= file && count * size <= file - offset;
}

}  // namespace

std::optional<std::string> libraryFileProblem(const std::filesystem::path& path) {
    const ReadOnlyFile file(path);
    struct stat info {};
    // A file that cannot be opened is left to the loader, which says why.
    if (file.fd() < 0 || fstat(file.fd(), &info) != 0) return std::nullopt;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    Elf64_Ehdr header{};
    if (!readAt(file.fd(), &header, sizeof header, 0) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return "not a shared library (no ELF header)";
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_machine != kMachine ||
        header.e_type != ET_DYN)
        return "not a shared library of this machine";
    // Any other entry size would make the table read below misplace every field.
    if (header.e_phentsize != sizeof(Elf64_Phdr) ||
        !within(header.e_phoff, header.e_phnum, sizeof(Elf64_Phdr), size))
        return "the file is cut short (its program headers lie past its end)";
    if (header.e_shnum != 0 && !within(header.e_shoff, header.e_shnum, header.e_shentsize, size))
        return "the file is cut short (its section headers lie past its end)";
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    if (!readAt(file.fd(), segments.data(), segments.size() * sizeof(Elf64_Phdr), header.e_phoff))
        return "the file is cut short (its program headers cannot be read)";
    for (const Elf64_Phdr& segment : segments) {
        if (segment.p_type == PT_NULL) continue;
        // A count of 1 with size p_filesz checks the whole segment as one block.
        if (!within(segment.p_offset, 1, segment.p_filesz, size))
            return "the file is cut short (a segment lies past its end)";
    }
    return std::nullopt;
}

}  // namespace sim
