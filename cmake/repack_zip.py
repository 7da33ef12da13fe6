#!/usr/bin/env python3
"""Writes a ZIP again so that its bytes depend on its contents alone.

    repack_zip.py ZIP EPOCH

Entries sorted by name, each dated EPOCH (seconds since 1970, written as
UTC; no earlier than 1980, the first date a ZIP holds), files 0644 or 0755
as their execute bit says, folders 0755, no extra fields (owner, precise
times), deflated at the highest level.
"""
import os
import sys
import time
import zipfile


def main():
    path, epoch = sys.argv[1], int(sys.argv[2])
    date = time.gmtime(max(epoch, 315532800))[:6]
    with zipfile.ZipFile(path) as source:
        entries = [(info, source.read(info)) for info in source.infolist()]
    entries.sort(key=lambda entry: entry[0].filename)
    temporary = path + ".repack"
    with zipfile.ZipFile(temporary, "w") as target:
        for old, data in entries:
            info = zipfile.ZipInfo(old.filename, date_time=date)
            info.create_system = 3
            if old.is_dir():
                info.external_attr = (0o40755 << 16) | 0x10
                target.writestr(info, b"")
            else:
                executable = (old.external_attr >> 16) & 0o111
                info.external_attr = (0o100755 if executable else 0o100644) << 16
                info.compress_type = zipfile.ZIP_DEFLATED
                target.writestr(info, data, compresslevel=9)
    os.replace(temporary, path)


if __name__ == "__main__":
    main()
