#include "platform/dialogs/Dialogos.h"
#include "support/PruebaTramiq.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using CajaDeMensajeTest = PruebaTramiq;

// A box with a short text is still wide enough for its title beside the
// window manager's buttons on the title bar.
TEST_F(CajaDeMensajeTest, UnTextoCortoNoRecortaElTitulo)
{
    for (const char* titulo : {"Tramiq", "TramiqNV", "Pelarix"}) {
        const auto box = dialogos::cajaDeMensaje({QStringLiteral("Folio Inválido..."),
                                                  QString::fromLatin1(titulo),
                                                  dialogos::Icono::Informacion,
                                                  dialogos::Botones::Aceptar,
                                                  {}});
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(QString::fromLatin1(titulo)) + 120) << titulo;
        box->hide();
    }
}

// A question can take "No" as the button Enter presses.
TEST_F(CajaDeMensajeTest, UnaPreguntaPuedeTenerNoPorOmision)
{
    dialogos::Mensaje m{QStringLiteral("¿Desea continuar?"),
                        QStringLiteral("Tramiq"),
                        dialogos::Icono::Error,
                        dialogos::Botones::SiNo,
                        {}};
    EXPECT_EQ(dialogos::cajaDeMensaje(m)->defaultButton(), nullptr);
    m.noPorOmision = true;
    const auto box = dialogos::cajaDeMensaje(m);
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->standardButton(box->defaultButton()), QMessageBox::No);
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
}

// The text of a box can be selected with the mouse and copied: what a refused
// store could not put back is shown in one.
TEST_F(CajaDeMensajeTest, ElTextoSePuedeSeleccionarYCopiar)
{
    const auto box = dialogos::cajaDeMensaje({QStringLiteral("Comentario:\rNo corresponde"),
                                              QStringLiteral("Tramiq"),
                                              dialogos::Icono::Informacion,
                                              dialogos::Botones::Aceptar,
                                              {}});
    EXPECT_TRUE(box->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
}

}  // namespace
