#include "core/settings/InfoTexts.h"

#include "core/settings/ServerConfig.h"

QString InfoTexts::productsPage(const QString &site)
{
    return site + QStringLiteral("/products.html");
}

QString InfoTexts::supportPage(const QString &site)
{
    return site + QStringLiteral("/support");
}

QString InfoTexts::contactAddress(const ServerConfig &servers)
{
    return servers.base(QStringLiteral("contact_email"));
}

QString InfoTexts::aboutYouMessage(const QString &contact)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Hi this is Tremorlight Team.") + crlf + crlf
           + QStringLiteral("Let me take just a minute of your time. ") + crlf
           + QStringLiteral("We at Quillmere would like to know who is using our software and where. If it is used "
                            "in a school, a news service, a tv channel or any other type of organization ")
           + QStringLiteral("please give us a minute and send us an email telling us. We would love to list your "
                            "organization at our web site. If this is the case send your name, ")
           + QStringLiteral("organization where it is used with address, city and country, your position at such "
                            "organization, and any other relevant information. If the org has a ")
           + QStringLiteral("graphic logo we can place it with a link as well.") + crlf + crlf
           + QStringLiteral("If you are a student, tell us about you. What you do, in what way this program is "
                            "helping you and ")
           + QStringLiteral("what else we can do to keep helping you.") + crlf + crlf + crlf
           + QStringLiteral("send your mail to: ") + contact + crlf + crlf
           + QStringLiteral("Thank you");
}

bool InfoTexts::aboutYouDue(double noBotherBeforeLoad)
{
    return noBotherBeforeLoad == 2;
}
