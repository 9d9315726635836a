#pragma once

class QEvent;

// What the clerk does with the mouse and the keyboard, as the program gets it:
// a click, a drag, the wheel, a key, a shortcut, a character made of several
// keys (an accent typed with a dead key comes as the input method's), a
// context menu. The one hold that keeps it from the windows while the program
// waits (segundoPlano's, which every wait uses) goes by this list; a window's
// closing it holds too. A shortcut's
// question to the focused widget (ShortcutOverride) is not the clerk's: it
// only decides whether the key goes on as a key or as a shortcut, both of which
// are.
namespace entrada {

bool esDelOficinista(const QEvent& evento);

}  // namespace entrada
