#pragma once
#include <QDialog>

// Who built the system and who helped; leads to the comment window.
class FrmCreditos : public QDialog {
    Q_OBJECT

public:
    explicit FrmCreditos(QWidget* padre = nullptr);
};
