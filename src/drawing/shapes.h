// The shape tools: circle, rectangle and ellipse outlines drawn into the active frame.
#pragma once

void DrawCircle();
void DrawRectangle();
void DrawEllipse();
// The circle's horizontal radius for a radius point dx, dy pixels from the centre: dx,
// or 4/3 of dy (rounded) when the point lies more up or down than sideways, so that a
// point picked straight below the centre lands close to the squashed outline.
int CircleRadius(int dx, int dy);
