// Helpers for print tests: small template stores and sketch documents.
#pragma once

#include "LytStore.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>

class TFileProcessor;

// A store from lines written in UTF-8 (converted to Windows-1252), numbered from 10000.
LytStore::Lines StoreOf(std::initializer_list<const char*> lines);

// Windows-1252 bytes of a UTF-8 text.
QByteArray Cp(const char* utf8);

// A small complete sketch: agency, topic, institution, finance, period 2009-2015 with
// funding per year, description, three partners of a joint project.
void FillSketch(TFileProcessor& document);
