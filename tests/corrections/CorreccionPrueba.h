#pragma once
#include "platform/db/Recordset.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <QDateTime>
#include <QVariantMap>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// The correction tests' world: a clerk of the receiving unit ("captura",
// area "012") and one of area "002" ("juridico"), the clock fixed.
class CorreccionPrueba : public PruebaConBase {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every column of a matter, by name.
    QVariantMap fila(const QString& folio, const QString& anio = QStringLiteral("2026"));
    QString columna(const QString& folio, const QString& campo, const QString& anio = QStringLiteral("2026"));
    // A matter of area "002" that accepted it and answered it.
    void asuntoContestado(const QString& folio);
    // The columns whose values differ between two readings.
    static QStringList cambiadas(const QVariantMap& antes, const QVariantMap& despues);

    static inline const QDateTime kAhora{QDate(2026, 3, 20), QTime(10, 5, 30)};
};
