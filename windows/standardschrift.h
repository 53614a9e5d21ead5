#pragma once

class QApplication;

// The windows are laid out in fixed pixel boxes for a small dialog font whose line fits
// 13 pixels; every window uses this one font, set once for the whole application.
void Standardschrift_Setzen(QApplication& application);
