#pragma once

// How the program names itself to the desktop: the application's name and
// version, and its desktop entry (kx-trux.desktop), whose name is the
// application's title, "KX-TRUX95NT v2.0", which task bars, docks and
// window switchers show for the program.
//
// No display name is set: Qt adds it to every window's title on the desktop
// ("Warning — KX-TRUX95NT v2.0"), and each window shows its own caption alone.
void set_application_identity();
