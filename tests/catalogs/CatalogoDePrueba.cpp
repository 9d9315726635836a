/*
 * Helpers of the catalog test fixture that act on a screen as a user would and read the results
 * back. Each control is found by its object name under the given widget, and a missing one fails
 * the running test. Answers for message boxes must already be queued on `dialogos` before the
 * click that raises them, and `ultimoMensaje` then reads what was shown. `filas` and `uno` query
 * through the fixture's connection, while `asuntoCon` inserts a test matter on whichever
 * connection it is given.
 */
#include "catalogs/CatalogoDePrueba.h"

#include "controls/BotonImagen.h"
#include "support/AsuntosDePrueba.h"
#include "support/Teclado.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>

std::unique_ptr<catalogos::PantallaCatalogo> PruebaDeCatalogo::abre(const catalogos::DefinicionCatalogo& d,
                                                                    const QString& clavePadre)
{
    // The screen is built with no parent widget and the given parent key, then shown and loaded by
    // `carga` before the test touches it.
    return carga(std::make_unique<catalogos::PantallaCatalogo>(d, nullptr, clavePadre));
}

void PruebaDeCatalogo::clic(QWidget& p, const char* boton)
{
    auto* b = p.findChild<QPushButton*>(QString::fromLatin1(boton));
    ASSERT_NE(b, nullptr) << boton;
    // A hidden button is skipped without failing, and `click()` on a disabled button emits
    // nothing, so the test sees what a user would see.
    if (!b->isHidden())
        b->click();
}

void PruebaDeCatalogo::escribe(QWidget& p, const char* control, const QString& texto)
{
    auto* caja = p.findChild<QLineEdit*>(QString::fromLatin1(control));
    ASSERT_NE(caja, nullptr) << control;
    ASSERT_TRUE(caja->isEnabled() && !caja->isReadOnly()) << control << " no admite texto";
    // The text is emptied through a real Delete key and the cursor is then put at the start, so
    // the box's own mask and key handling apply to what `teclea` types.
    caja->selectAll();
    QTest::keyClick(caja, Qt::Key_Delete);
    caja->home(false);
    teclea(caja, texto);
}

void PruebaDeCatalogo::elige(QWidget& p, const char* control, const QString& entrada)
{
    auto* lista = p.findChild<QComboBox*>(QString::fromLatin1(control));
    ASSERT_NE(lista, nullptr) << control;
    ASSERT_TRUE(lista->isEnabled()) << control << " está bloqueada";
    // An empty entry clears the selection (-1). A text not in the list also gives -1 from
    // `findText`, so a misspelt entry leaves the list empty instead of failing.
    lista->setCurrentIndex(entrada.isEmpty() ? -1 : lista->findText(entrada));
}

QString PruebaDeCatalogo::texto(const QWidget& p, const char* control)
{
    const QString nombre = QString::fromLatin1(control);
    // A line edit is looked for first; `displayText` keeps a mask's blanks, so a four-digit mask
    // left empty reads "    ".
    if (auto* caja = p.findChild<QLineEdit*>(nombre))
        return caja->displayText();
    if (auto* lista = p.findChild<QComboBox*>(nombre))
        return lista->currentText();
    ADD_FAILURE() << "no hay control " << control;
    return {};
}

bool PruebaDeCatalogo::habilitado(const QWidget& p, const char* control)
{
    auto* w = p.findChild<QWidget*>(QString::fromLatin1(control));
    if (!w) {
        ADD_FAILURE() << "no hay control " << control;
        return false;
    }
    if (auto* caja = qobject_cast<QLineEdit*>(w))
        return caja->isEnabled() && !caja->isReadOnly();
    return w->isEnabled();
}

catalogos::Botones PruebaDeCatalogo::botones(const QWidget& p)
{
    auto usable = [&p](const char* nombre) {
        auto* b = p.findChild<QPushButton*>(QString::fromLatin1(nombre));
        return b && b->isEnabled() && !b->isHidden();
    };
    // Saving counts as usable only when both Guardar and Cancelar are, since they are used as a
    // pair.
    return {usable("CmdImprimir"),
            usable("CmdBuscar"),
            usable("CmdConsultaTodo"),
            usable("CmdCierraGrid"),
            usable("CmdGuardar") && usable("CmdCancelar"),
            usable("CmdAgregar"),
            usable("CmdCorregir"),
            usable("CmdEliminar"),
            usable("CmdCerrar")};
}

QString PruebaDeCatalogo::ultimoMensaje() const
{
    return dialogos->mensajes.empty() ? QString() : dialogos->mensajes.back().texto;
}

int PruebaDeCatalogo::filas(const QString& sql, const QVariantList& valores)
{
    return conexion().consulta(sql, valores).cuenta();
}

QString PruebaDeCatalogo::uno(const QString& sql, const QVariantList& valores)
{
    db::Recordset rs = conexion().consulta(sql, valores);
    // "<ninguno>" lets a missing row be told apart from a stored empty text in comparisons.
    return rs.vacio() ? QStringLiteral("<ninguno>") : rs.campo(0).toString();
}

void PruebaDeCatalogo::guardaConAviso(QWidget& p)
{
    dialogos->responde(dialogos::Respuesta::Aceptar);
    clic(p, "CmdGuardar");
}

void PruebaDeCatalogo::asuntoCon(db::Connection& c, const QString& folio,
                                 const QVector<QPair<QString, QString>>& claves)
{
    // The key that hangs from a category or a municipality is left empty: the
    // starter data's would belong to another one.
    const QHash<QString, QString> dependientes = {
        {QStringLiteral("CveCatAsunto"), QStringLiteral("CveTipoAsunto")},
        {QStringLiteral("CveMuniInteresado"), QStringLiteral("CveLocaInteresado")},
        {QStringLiteral("CveMuniSuscriptor"), QStringLiteral("CveLocaSuscriptor")}};
    AsuntoDePrueba a(folio, QStringLiteral("2024"));
    // Dependent keys are blanked before the given values are applied. For example, `{CveCatAsunto,
    // "09"}` sets `CveTipoAsunto` to empty and `CveCatAsunto` to "09"; a dependent column passed
    // explicitly still wins because the second loop runs after.
    for (const auto& [columna, valor] : claves)
        if (dependientes.contains(columna))
            a.con(dependientes[columna], QString());
    for (const auto& [columna, valor] : claves)
        a.con(columna, valor);
    a.inserta(c);
}
