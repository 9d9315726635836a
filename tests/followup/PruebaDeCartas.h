#pragma once
#include "platform/desktop/Reloj.h"
#include "platform/settings/Ajustes.h"
#include "support/PruebaTramiq.h"

#include <QDateTime>
#include <QTemporaryDir>

// Letters are filled into a folder of their own, at a fixed moment, so each
// test finds its documents and their names.
class PruebaDeCartas : public PruebaTramiq {
protected:
    void SetUp() override
    {
        PruebaTramiq::SetUp();
        ajustes::guarda(kClaveDocumentos, documentos.path());
        reloj::fija(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
    }

    void TearDown() override
    {
        ajustes::guarda(kClaveDocumentos, QString());
        ajustes::fijaCarpetaPrograma(QStringLiteral(TRAMIQ_PROGRAM_DIR));
        PruebaTramiq::TearDown();
    }

    inline static const QString kClaveDocumentos = QStringLiteral("Carpetas/DocumentosGenerados");
    QTemporaryDir documentos;
};
