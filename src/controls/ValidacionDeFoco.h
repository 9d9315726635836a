#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

// The validation of a field when the focus is about to leave it: while the
// field refuses, the focus stays in it and clicks on other controls of its
// window are refused. Controls whose property "causaValidacion" is false
// (the close and clear buttons) take the focus without validating.
class ValidacionDeFoco : public QObject {
public:
    // `valida` tells whether the field may be left; `alSalir` runs when the
    // focus did leave it for a control that validates.
    ValidacionDeFoco(QWidget* campo, std::function<bool()> valida, std::function<void()> alSalir);
    ~ValidacionDeFoco() override;

    static const char* const kPropiedad;
    // True when a click on or focus to `w` does not validate the field left.
    static bool sinValidar(const QWidget* w);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool dentroDelCampo(const QObject* objeto) const;

    QPointer<QWidget> campo_;
    std::function<bool()> valida_;
    std::function<void()> alSalir_;
    bool vigilando_ = false;
};
