#pragma once

#include <QIcon>

// The icon that all four windows carry.
QIcon Programm_Icon();
