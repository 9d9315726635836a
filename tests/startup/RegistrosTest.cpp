#include "nucleo/MenuPrincipal.h"
#include "nucleo/Pantallas.h"
#include "platform/db/Procedures.h"

#include <QSet>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// What registers itself from a static, listed in one place: every screen the
// main window can open and every procedure a command can call. Run
//   build/bin/tramiq_tests --gtest_filter='Registros.*'
// to read the lists; `grep -rn '"NAME"' src` then finds the file of each.
TEST(Registros, CadaPantallaAbreDesdeUnElementoDelMenuYSeListanConLosProcedimientos)
{
    QSet<QString> delMenu;
    for (const auto& menu : menuPrincipal::menus())
        for (const auto& item : menu.items)
            delMenu.insert(QString::fromLatin1(item.nombre));

    const QStringList pantallas = pantallas::items();
    ASSERT_FALSE(pantallas.isEmpty());
    for (const QString& item : pantallas) {
        EXPECT_TRUE(delMenu.contains(item)) << item.toStdString() << " no es un elemento del menú";
        std::cout << "pantalla       " << item.toStdString() << '\n';
    }
    const QStringList procedimientos = db::procedimientos();
    ASSERT_FALSE(procedimientos.isEmpty());
    for (const QString& nombre : procedimientos) {
        EXPECT_NE(db::buscaProcedimiento(nombre.toUpper()), nullptr) << nombre.toStdString();
        std::cout << "procedimiento  " << nombre.toStdString() << '\n';
    }
}

}  // namespace
