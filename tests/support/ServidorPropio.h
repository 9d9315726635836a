#pragma once
#include "platform/db/Connection.h"

#include <QString>

// A PostgreSQL cluster of a test's own in `carpeta` (which the postgres user
// must reach), with the server's default durability: every commit waits for
// its log to be written. Only the flush to the disk itself is skipped, since
// the machine never crashes under the tests, only the server. Reached through
// a socket in the folder; stopped at once when it goes.
class ServidorPropio {
public:
    explicit ServidorPropio(const QString& carpeta);
    ~ServidorPropio();
    ServidorPropio(const ServidorPropio&) = delete;
    ServidorPropio& operator=(const ServidorPropio&) = delete;

    // Starts it and waits until it takes connections; false when it could not.
    bool arranca();
    // Stops it the way a crash would: no checkpoint, no flush, no goodbye.
    void detenDeGolpe();
    // The database "postgres" as its superuser.
    db::ConnectionSettings ajustes() const;

private:
    QString datos_;
    QString socket_;
};
