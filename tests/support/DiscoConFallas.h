#pragma once

struct sqlite3_vfs;

// While it lives, every SQLite file this process opens fails its writes with
// the given result code (SQLITE_FULL, SQLITE_IOERR_WRITE), as a full or a
// failing disk would; reads work. A full disk also refuses to grow the
// shared-memory file, as a disk I/O error whose system error is ENOSPC.
class DiscoConFallas {
public:
    explicit DiscoConFallas(int codigo);
    ~DiscoConFallas();
    DiscoConFallas(const DiscoConFallas&) = delete;
    DiscoConFallas& operator=(const DiscoConFallas&) = delete;

private:
    sqlite3_vfs* anterior_;
};
