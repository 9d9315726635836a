/*
 * Installs a copy of the previous default VFS as the new default. Its xOpen wraps each file, and
 * the wrapper's methods forward to the real file, except writes, which return the chosen code, and
 * growing shared memory on a full disk. The code and the base VFS live in file-level globals, so a
 * second instance overwrites the first one's. The destructor makes the previous VFS the default
 * again.
 */
#include "support/DiscoConFallas.h"

#include <cerrno>
#include <cstddef>
#include <sqlite3.h>

namespace {

int codigoDeFalla = SQLITE_OK;
sqlite3_vfs* base = nullptr;
sqlite3_vfs propio;

// Our file wraps the real one, which follows it in the same block.
struct Envuelto {
    sqlite3_file cabeza;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(this) + kDesfase); }
    // Rounds the wrapper's size up to a multiple of 16 so the real file is aligned: an 8-byte
    // sqlite3_file gives (8+15)/16*16 = 16.
    static constexpr std::size_t kDesfase = (sizeof(sqlite3_file) + 15) / 16 * 16;
};

sqlite3_file* real(sqlite3_file* f)
{
    return reinterpret_cast<Envuelto*>(f)->real();
}

// Calls the same method on the real file with the same arguments. The table below names each
// argument list so the instantiation matches the slot's signature.
template <auto Metodo, typename... A>
int reenvia(sqlite3_file* f, A... a)
{
    sqlite3_file* r = real(f);
    return (r->pMethods->*Metodo)(r, a...);
}

int cierra(sqlite3_file* f)
{
    return reenvia<&sqlite3_io_methods::xClose>(f);
}

int escribe(sqlite3_file*, const void*, int, sqlite3_int64)
{
    return codigoDeFalla;
}

// A full disk, as the real files meet it: the shared-memory file cannot
// grow either, and the system's error says why (ENOSPC).
int mapea(sqlite3_file* f, int region, int tamano, int extiende, void volatile** p)
{
    // Only requests that would extend the region fail; mapping regions that already exist still
    // goes to the real file.
    if (codigoDeFalla == SQLITE_FULL && extiende)
        return SQLITE_IOERR_SHMSIZE;
    sqlite3_file* r = real(f);
    return r->pMethods->xShmMap(r, region, tamano, extiende, p);
}

int ultimoError(sqlite3_vfs* v, int n, char* texto)
{
    // On a full disk the system error SQLite reads is ENOSPC, whatever the real last error was.
    if (codigoDeFalla == SQLITE_FULL)
        return ENOSPC;
    return base->xGetLastError(v, n, texto);
}

void barrera(sqlite3_file* f)
{
    sqlite3_file* r = real(f);
    r->pMethods->xShmBarrier(r);
}

// The entries follow the field order of sqlite3_io_methods. Version 3 includes the shared-memory
// and fetch methods.
const sqlite3_io_methods metodos = {
    3,
    &cierra,
    &reenvia<&sqlite3_io_methods::xRead, void*, int, sqlite3_int64>,
    &escribe,
    &reenvia<&sqlite3_io_methods::xTruncate, sqlite3_int64>,
    &reenvia<&sqlite3_io_methods::xSync, int>,
    &reenvia<&sqlite3_io_methods::xFileSize, sqlite3_int64*>,
    &reenvia<&sqlite3_io_methods::xLock, int>,
    &reenvia<&sqlite3_io_methods::xUnlock, int>,
    &reenvia<&sqlite3_io_methods::xCheckReservedLock, int*>,
    &reenvia<&sqlite3_io_methods::xFileControl, int, void*>,
    &reenvia<&sqlite3_io_methods::xSectorSize>,
    &reenvia<&sqlite3_io_methods::xDeviceCharacteristics>,
    &mapea,
    &reenvia<&sqlite3_io_methods::xShmLock, int, int, int>,
    &barrera,
    &reenvia<&sqlite3_io_methods::xShmUnmap, int>,
    &reenvia<&sqlite3_io_methods::xFetch, sqlite3_int64, int, void**>,
    &reenvia<&sqlite3_io_methods::xUnfetch, sqlite3_int64, void*>,
};

int abre(sqlite3_vfs*, sqlite3_filename nombre, sqlite3_file* f, int banderas, int* salida)
{
    // SQLite does not call xClose on a file whose pMethods stays null. The wrapper's methods are
    // set only when the real open set its own, so a failed open is never closed through the
    // wrapper.
    f->pMethods = nullptr;
    const int rc = base->xOpen(base, nombre, real(f), banderas, salida);
    if (rc == SQLITE_OK && real(f)->pMethods)
        f->pMethods = &metodos;
    return rc;
}

}  // namespace

DiscoConFallas::DiscoConFallas(int codigo) : anterior_(sqlite3_vfs_find(nullptr))
{
    codigoDeFalla = codigo;
    base = anterior_;
    // All other VFS methods (delete, access, randomness…) stay the base's own. szOsFile grows so
    // SQLite allocates the wrapper and the real file in one block.
    propio = *base;
    propio.zName = "tmq_disco_con_fallas";
    propio.szOsFile = int(Envuelto::kDesfase) + base->szOsFile;
    propio.xOpen = &abre;
    propio.xGetLastError = &ultimoError;
    // Registered as the default, so connections that name no VFS go through it.
    sqlite3_vfs_register(&propio, 1);
}

DiscoConFallas::~DiscoConFallas()
{
    sqlite3_vfs_unregister(&propio);
    // Registering the previous VFS again makes it the default once more.
    sqlite3_vfs_register(anterior_, 1);
}
