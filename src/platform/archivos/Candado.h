#pragma once
#include <QString>

// A lock on a file or a folder, held by one open of it at a time among every process of
// the machine (two in one process exclude each other too). The system lets
// it go when the process ends, however it ends: nobody has to judge whether
// a lock left behind is stale.
class Candado {
public:
    // Tries to take it, creating a missing file for its owner only: at once, or
    // while another holds it for up to `esperaMs` milliseconds.
    explicit Candado(const QString& ruta, int esperaMs = 0);
    ~Candado();
    Candado(const Candado&) = delete;
    Candado& operator=(const Candado&) = delete;

    bool tomado() const { return archivo_ >= 0; }
    // Not taken because another holds it (rather than the file failing).
    bool deOtro() const { return deOtro_; }

private:
    int archivo_ = -1;
    bool deOtro_ = false;
};
