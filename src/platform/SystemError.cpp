/*
 * Maps an error number to a fixed German sentence through one switch over string literals.
 * SystemErrorText is the way in: it asks GermanText first, and when that has no entry it builds a
 * text holding the number instead, so the caller gets a usable message for any value. Nothing is
 * kept between calls. errno itself is not read here; the caller passes the code and must have
 * saved it before a later call could overwrite it.
 */
#include "platform/SystemError.h"

#include <cerrno>

namespace velkaro {

namespace {

// The C library's German wording, fixed here: the program speaks German
// whichever locale it runs under, and strerror follows the locale.
const char* GermanText(int errorCode) {
  // Two labels with the same value do not compile, so a second name for a code already listed
  // cannot be added.
  switch (errorCode) {
    case EPERM:        return "Die Operation ist nicht erlaubt";
    case ENOENT:       return "Datei oder Verzeichnis nicht gefunden";
    case EINTR:        return "Unterbrechung während des Betriebssystemaufrufs";
    case EIO:          return "Eingabe-/Ausgabefehler";
    case ENXIO:        return "Kein passendes Gerät bzw. keine passende Adresse gefunden";
    case E2BIG:        return "Die Argumentliste ist zu lang";
    case EBADF:        return "Ungültiger Dateideskriptor";
    // On Linux EWOULDBLOCK has this same value and gets this text too.
    case EAGAIN:       return "Die Ressource ist zur Zeit nicht verfügbar";
    case ENOMEM:       return "Nicht genügend Hauptspeicher verfügbar";
    case EACCES:       return "Keine Berechtigung";
    case EFAULT:       return "Ungültige Adresse";
    case EBUSY:        return "Das Gerät oder die Ressource ist belegt";
    case EEXIST:       return "Die Datei existiert bereits";
    case EXDEV:        return "Ungültiger Link über Gerätegrenzen hinweg";
    case ENODEV:       return "Kein passendes Gerät gefunden";
    case ENOTDIR:      return "Ist kein Verzeichnis";
    case EISDIR:       return "Ist ein Verzeichnis";
    case EINVAL:       return "Das Argument ist ungültig";
    case ENFILE:       return "Zu viele offene Dateien im System";
    case EMFILE:       return "Zu viele offene Dateien";
    case ETXTBSY:      return "Das Programm kann nicht ausgeführt oder verändert werden (busy)";
    case EFBIG:        return "Die Datei ist zu groß";
    case ENOSPC:       return "Auf dem Gerät ist kein Speicherplatz mehr verfügbar";
    case ESPIPE:       return "Nicht erlaubter Seek";
    case EROFS:        return "Das Dateisystem ist nur lesbar";
    case EMLINK:       return "Zu viele Links";
    case EPIPE:        return "Datenübergabe unterbrochen (broken pipe)";
    case EDEADLK:      return "Verklemmung beim Zugriff auf eine Ressource vermieden";
    case ENAMETOOLONG: return "Der Dateiname ist zu lang";
    case ENOLCK:       return "Keine Sperren verfügbar";
    case ENOSYS:       return "Die angeforderte Funktion ist nicht implementiert";
    case ENOTEMPTY:    return "Das Verzeichnis ist nicht leer";
    case ELOOP:        return "Zu viele Ebenen aus symbolischen Links";
    case ENODATA:      return "Keine Daten verfügbar";
    case ENOLINK:      return "Der Link wurde beschädigt";
    case EOVERFLOW:    return "Der Wert ist zu groß für den definierten Datentyp";
    case EILSEQ:       return "Ungültiges oder unvollständiges Multi-Byte- oder Wide-Zeichen";
    // On Linux ENOTSUP is the same number, so it is answered here as well.
    case EOPNOTSUPP:   return "Die Operation wird nicht unterstützt";
    case ENOTCONN:     return "Der Socket ist nicht verbunden";
    case ETIMEDOUT:    return "Die Wartezeit für die Verbindung ist abgelaufen";
    case EHOSTDOWN:    return "Der Rechner ist nicht aktiv";
    case ESTALE:       return "Veraltete Dateizugriffsnummer (file handle)";
    // EUCLEAN, EREMOTEIO and ENOMEDIUM are Linux codes outside POSIX; a system without them cannot
    // compile this switch.
    case EUCLEAN:      return "Die Struktur muss bereinigt werden";
    case EREMOTEIO:    return "Ein-/Ausgabefehler der Gegenstelle (remote)";
    case EDQUOT:       return "Der zugewiesene Plattenplatz (Quota) ist überschritten";
    case ENOMEDIUM:    return "Kein Medium gefunden";
    case ECANCELED:    return "Die Operation wird abgebrochen";
    // Null means "no entry", which includes 0, the value for success.
    default: return nullptr;
  }
}

}  // namespace

std::string SystemErrorText(int errorCode) {
  // The literal lives as long as the program; the return copies it into the string.
  if (const char* text = GermanText(errorCode)) return text;
  // The number keeps an unlisted code traceable: 9999 gives "Unbekannter Fehler 9999", and 0 gives
  // "Unbekannter Fehler 0".
  return "Unbekannter Fehler " + std::to_string(errorCode);
}

}  // namespace velkaro
