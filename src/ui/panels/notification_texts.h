/*
 * Declares the call that words a notification for display.
 */
#pragma once

#include <QString>

class Notification;

QString DescribeNotification(const Notification& p_notification);
