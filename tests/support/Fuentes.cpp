/*
 * Asks Qt's font matching which family actually draws each requested name. At the first mismatch
 * it fails with a message that names the package to install.
 */
#include "support/Fuentes.h"

#include <QFont>
#include <QFontInfo>

namespace fuentesDePrueba {

namespace {

struct Fuente {
    const char* pedida;   // what the program asks for
    const char* recibe;   // the family that must answer
    const char* paquete;  // the Debian package that brings it
};

::testing::AssertionResult hay(std::initializer_list<Fuente> fuentes)
{
    for (const Fuente& f : fuentes) {
        // QFontInfo reports the family that was resolved, which differs from the request when the
        // system substitutes another font.
        const QString familia = QFontInfo(QFont(QString::fromUtf8(f.pedida))).family();
        // The comparison ignores letter case, and checking stops at the first font that fails.
        if (familia.compare(QString::fromUtf8(f.recibe), Qt::CaseInsensitive) != 0)
            return ::testing::AssertionFailure()
                   << "La letra \"" << f.pedida << "\" se dibuja con \"" << familia.toStdString() << "\" y no con \""
                   << f.recibe << "\"; los textos no medirían lo que mide una estación. Instale el paquete "
                   << f.paquete << " (apt-get install " << f.paquete << ", o bash scripts/instala-dependencias.sh).";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult hayLaDeLosReportes()
{
    return hay({{"DejaVu Sans", "DejaVu Sans", "fonts-dejavu-core"}});
}

::testing::AssertionResult hayLasDeLasPlantillas()
{
    return hay({{"Arial", "Liberation Sans", "fonts-liberation2"},
                {"Times New Roman", "Liberation Serif", "fonts-liberation2"},
                {"Courier New", "Liberation Mono", "fonts-liberation2"}});
}

::testing::AssertionResult hayLasDeLasPantallas()
{
    // The screens need the template fonts too. A failure there is returned unchanged, so its
    // message names that package.
    if (::testing::AssertionResult r = hayLasDeLasPlantillas(); !r)
        return r;
    return hay({{"Arial Narrow", "Liberation Sans Narrow", "fonts-liberation"},
                {"DejaVu Sans", "DejaVu Sans", "fonts-dejavu-core"}});
}

}  // namespace fuentesDePrueba
