#pragma once
#include "platform/desktop/Escritorio.h"
#include "support/DialogosDePrueba.h"

#include <gtest/gtest.h>
#include <memory>

// Every test starts with a queue of dialog answers, a recording desktop and
// an empty run state; unanswered dialogs it queued fail it at the end, and so
// does a failure that a handler left to the program's last net (Aplicacion):
// every handler reports its own.
class PruebaTramiqBase {
protected:
    void iniciaPrueba();
    void terminaPrueba();
    // For a test of the net itself: what reaches it is what the test checks.
    void pruebaLaRed() { pruebaLaRed_ = true; }

    std::shared_ptr<DialogosDePrueba> dialogos = std::make_shared<DialogosDePrueba>();
    escritorio::Registro escritorio;

private:
    int atrapadasAlIniciar_ = 0;
    bool pruebaLaRed_ = false;
};

class PruebaTramiq : public ::testing::Test, protected PruebaTramiqBase {
protected:
    void SetUp() override { iniciaPrueba(); }
    void TearDown() override { terminaPrueba(); }
};
