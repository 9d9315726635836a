#pragma once

// A listening TCP socket on 127.0.0.1 that never accepts: the kernel completes
// the handshake and nothing is ever said. Closed, its port is a free one.
class Escucha {
public:
    Escucha();
    ~Escucha();
    Escucha(const Escucha&) = delete;
    Escucha& operator=(const Escucha&) = delete;
    int puerto() const { return puerto_; }

private:
    int fd_ = -1;
    int puerto_ = 0;
};

// A TCP port nothing listens on at the moment.
int puertoLibre();
