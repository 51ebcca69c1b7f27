/*
 * Hands the layout name and parent straight to ViewController.
 */
#include "PTSplashViewController.h"

PTSplashViewController::PTSplashViewController(const QString& nibName, QObject* parent) : ViewController(nibName, parent) {}
