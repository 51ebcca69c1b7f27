/*
 * Hands the layout name and parent to ViewController, adding nothing else.
 */
#include "PTSearchViewController.h"

PTSearchViewController::PTSearchViewController(const QString& nibName, QObject* parent) : ViewController(nibName, parent) {}
