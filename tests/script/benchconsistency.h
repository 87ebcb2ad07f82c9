#pragma once

#include <QJsonObject>

#include <string>
#include <vector>

// What is wrong with the bench that a "final" trace line of labwork-script shows, one sentence per
// fault; empty when the bench is as a pupil can trust it: the key's picture that of its state, the
// wiring and the resistors' places those of the chosen circuit, and the needles at rest with the key
// open, at that circuit's readings with the key closed.
std::vector<std::string> benchInconsistencies(const QJsonObject &final);
