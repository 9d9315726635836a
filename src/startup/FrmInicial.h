#pragma once
#include "nucleo/MenuPrincipal.h"

#include <QHash>
#include <QMainWindow>

class QAction;
class QFrame;
class QLabel;

// The main window: its menus and toolbar open every screen, enabled by the
// rights of the user's role; its status bar carries the screens' hints.
// Leaving it ends the program.
class FrmInicial : public QMainWindow {
    Q_OBJECT

public:
    explicit FrmInicial(QWidget* padre = nullptr);
    ~FrmInicial() override;

    // A menu item (top-level menus included) by its name; null when none has it.
    QAction* item(const QString& nombre) const;
    // Toolbar button 1 to 6.
    QAction* boton(int numero) const;

    // Enables the items the rights allow, and the toolbar buttons that go with them.
    void AplicaDerechos(const menuPrincipal::Derechos& derechos);
    // The login's reminder rule: the banner, or the reminders item disabled.
    void AplicaRecordatorio(bool muestraBanner);

    // The exit question, naming first a capture of the login whose outcome is
    // unknown; on "SI" the program ends. Returns whether it does.
    bool PreguntaSalir();

    // The reminder banner.
    QFrame* FraRecordatorio = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void creaMenus();
    void creaBarraHerramientas();
    void creaCentro();
    void deshabilitaTodo();
    void elige(const QString& nombre);

    QHash<QString, QAction*> items_;
    QList<QAction*> botones_;
    QLabel* LblRecordatorio = nullptr;
    QString mensajeGuardado_;
    bool mostrandoAyuda_ = false;
    bool saliendo_ = false;
};
