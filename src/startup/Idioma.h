#pragma once

namespace arranque {

// The program speaks the Spanish of Mexico whatever the workstation's
// settings: what Qt writes by locale (a date box's month names, numbers) and
// Qt's own buttons and dialogs. After the application object is made.
void usaElIdiomaDelPrograma();

}  // namespace arranque
