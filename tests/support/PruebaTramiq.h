#pragma once
#include "platform/desktop/Escritorio.h"
#include "support/DialogosDePrueba.h"

#include <gtest/gtest.h>
#include <memory>

// Every test starts with a queue of dialog answers, a recording desktop and
// an empty run state; unanswered dialogs it queued fail it at the end.
class PruebaTramiqBase {
protected:
    void iniciaPrueba();
    void terminaPrueba();

    std::shared_ptr<DialogosDePrueba> dialogos = std::make_shared<DialogosDePrueba>();
    escritorio::Registro escritorio;
};

class PruebaTramiq : public ::testing::Test, protected PruebaTramiqBase {
protected:
    void SetUp() override { iniciaPrueba(); }
    void TearDown() override { terminaPrueba(); }
};
