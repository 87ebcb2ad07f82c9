#pragma once

#include <QImage>

// One function a picture. Each returns the finished picture at its full size; pictures with a
// transparent colour have exactly that colour on their background and nowhere else.
QImage drawAmmeterFace();
QImage drawVoltmeterFace();
QImage drawPivotCap();
QImage drawMeterBase();
QImage drawBattery();
QImage drawKeyOpen();
QImage drawKeyClosed();
QImage drawRheostat();
QImage drawResistorR1();
QImage drawResistorR2();
QImage drawWiringOneResistor();
QImage drawWiringSeries();
QImage drawWiringParallel();
QImage drawTables();
QImage drawLampCircuits();
QImage drawTitle();
QImage drawSeriesFormulas();
QImage drawParallelFormulas();
