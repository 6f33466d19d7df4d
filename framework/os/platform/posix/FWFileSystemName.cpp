// statfs gives only a magic number, so the common file systems are named from a fixed table.
#include "framework/os/FWFileSystem.h"

#include "framework/os/FWPath.h"

#include <sys/vfs.h>

namespace {

struct KnownFileSystem {
    unsigned long magic;
    const char* name;
};

// vfat and msdos share one magic number; both are FAT.
constexpr KnownFileSystem kKnown[] = {
    {0x4d44, "FAT"},          {0x2011BAB0, "exFAT"},  {0x5346544e, "NTFS"},   {0x7366746e, "NTFS"},
    {0xEF53, "ext4"},         {0x9123683E, "btrfs"},  {0x58465342, "xfs"},    {0xF2F52010, "f2fs"},
    {0x2FC12FC1, "zfs"},      {0x01021994, "tmpfs"},  {0x794c7630, "overlay"}, {0x6969, "nfs"},
    {0xFF534D42, "cifs"},     {0xFE534D42, "smb2"},   {0x65735546, "fuse"},   {0x9660, "iso9660"},
    {0x15013346, "udf"},      {0x73717368, "squashfs"}, {0x9fa0, "proc"},     {0x62656572, "sysfs"},
    {0x1373, "devfs"},        {0x858458f6, "ramfs"},  {0x01021997, "v9fs"},   {0x4244, "hfs"},
    {0x482b, "hfsplus"},      {0x3153464a, "jfs"},    {0x52654973, "reiserfs"},
};

}  // namespace

std::string GetFileSystemName(const std::string& path) {
    struct statfs info {};
    if (::statfs(LongPath(path).c_str(), &info) != 0) return {};
    const auto magic = static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFUL;
    for (const KnownFileSystem& known : kKnown) {
        if (known.magic == magic) return known.name;
    }
    return {};
}
