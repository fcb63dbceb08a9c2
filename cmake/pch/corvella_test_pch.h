// The shared header and what Qt Test's headers read, compiled once for every target below tests/ (see
// CorvellaPrecompiledHeaders.cmake): reading <QTest> took more than half of a small test's compile time.
//
// GCC refuses a precompiled header whose headers test a macro that the compiling file defines and its maker did
// not. Qt Test's own entry headers (qtest.h, the key, mouse and touch helpers) test QT_GUI_LIB, QT_NETWORK_LIB
// and QT_WIDGETS_LIB, which differ from test to test, so they stay out; the Qt Core, Gui and Network headers
// they read test none of them and are compiled in here, which leaves those entry headers little to do.
#pragma once

#include "corvella_pch.h"

#include <QtTest/qbenchmark.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtestassert.h>
#include <QtTest/qtestcase.h>
#include <QtTest/qtestdata.h>
#include <QtTest/qtesteventloop.h>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest/qttestglobal.h>

#include <QtCore/QDebug>
#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qbitarray.h>
#include <QtCore/qcborarray.h>
#include <QtCore/qcbormap.h>
#include <QtCore/qcborvalue.h>
#include <QtCore/qmap.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>
#include <QtCore/qtestsupport_core.h>

#include <QtGui/qcolor.h>
#include <QtGui/qevent.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qicon.h>
#include <QtGui/qimage.h>
#include <QtGui/qpixmap.h>
#include <QtGui/qpointingdevice.h>
#include <QtGui/qregion.h>
#include <QtGui/qtestsupport_gui.h>
#include <QtGui/qvector2d.h>
#include <QtGui/qvector3d.h>
#include <QtGui/qvector4d.h>
#include <QtGui/qwindow.h>

#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkCookie>
#include <QtNetwork/QNetworkReply>
