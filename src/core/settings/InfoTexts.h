#pragma once

#include <QString>

class ServerConfig;

// The texts and addresses of the information screens, and when the "About you" message is due.
class InfoTexts
{
public:
    // The pages behind the About window's two links, built from the site address shown there.
    static QString productsPage(const QString &site);
    static QString supportPage(const QString &site);
    // The maker's contact e-mail address.
    static QString contactAddress(const ServerConfig &servers);
    // The "About you" message, CR LF line ends, with the contact address in it.
    static QString aboutYouMessage(const QString &contact);
    // Whether this start shows the "About you" message, from the noBother value found before the start-up load
    // (the load moves it from 2 to 1 on the second start). It shows once, on the second start: the first start
    // already has the banner, and the window itself promises not to show again.
    static bool aboutYouDue(double noBotherBeforeLoad);
};
