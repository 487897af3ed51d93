// Fill Area: a boundary fill of the active frame in one colour.
#pragma once

void FillArea();
