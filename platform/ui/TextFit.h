#pragma once
// Controls placed by their designed positions and sizes show their texts whole in whatever font the
// desktop gives them: a control whose text does not fit its designed width grows to it, keeping its
// place; the controls to its right in the same row move along by as much, and its container grows to
// hold them. Controls that fit keep their designed place and size. The designed geometry is taken
// from the first call, so a text that becomes short again gives the control its designed size back.
class QWidget;

void KeepTextsWhole(QWidget* window);
