#include "platform/documents/module/mime_message.h"

#include <gmime/gmime.h>

#include <algorithm>
#include <exception>
#include <memory>

#include "core/failure.h"
#include "platform/documents/module/mime_addresses.h"
#include "platform/system/own_address.h"

namespace quillon {

namespace {

// GMime's objects are reference-counted GObjects; each one made here is
// released when its owner goes.
struct ObjectRelease {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using Owned = std::unique_ptr<T, ObjectRelease>;

// What the streams below share while one message is written: the first
// fault, which GMime, being C, cannot carry through its frames. Once there
// is one every read and write fails, GMime unwinds with an error, and the
// fault is thrown again when it has returned.
struct Writing {
  std::exception_ptr fault;

  template <class Step>
  gssize guarded(Step&& step) {
    if (fault) return -1;
    try {
      return step();
    } catch (...) {
      fault = std::current_exception();
      return -1;
    }
  }
};

}  // namespace

// A GMime stream that reads a part's content from a PartContent, and one
// that hands the message's bytes to the output: GMime then streams every
// part through its own filters (the line ends) without holding it.
extern "C" {

struct QuillonContentStream {
  GMimeStream parent;
  PartContent* content;
  Writing* writing;
  gboolean atEnd;
};
struct QuillonContentStreamClass {
  GMimeStreamClass parent;
};

struct QuillonOutputStream {
  GMimeStream parent;
  const std::function<void(std::string_view)>* output;
  Writing* writing;
};
struct QuillonOutputStreamClass {
  GMimeStreamClass parent;
};

}  // extern "C"

namespace {

G_DEFINE_TYPE(QuillonContentStream, quillon_content_stream, GMIME_TYPE_STREAM)
G_DEFINE_TYPE(QuillonOutputStream, quillon_output_stream, GMIME_TYPE_STREAM)

ssize_t readContent(GMimeStream* stream, char* buffer, size_t size) {
  auto* self = reinterpret_cast<QuillonContentStream*>(stream);
  const gssize got = self->writing->guarded(
      [&] { return static_cast<gssize>(self->content->read(buffer, size)); });
  if (got <= 0) self->atEnd = TRUE;
  return got;
}

gboolean contentAtEnd(GMimeStream* stream) {
  return reinterpret_cast<QuillonContentStream*>(stream)->atEnd;
}

ssize_t writeOutput(GMimeStream* stream, const char* bytes, size_t size) {
  auto* self = reinterpret_cast<QuillonOutputStream*>(stream);
  return self->writing->guarded([&] {
    (*self->output)(std::string_view(bytes, size));
    return static_cast<gssize>(size);
  });
}

// What neither stream can do: a content is read once from its start (GMime
// resets it before and after, which changes nothing then), and the output
// only takes bytes.
ssize_t cannotRead(GMimeStream*, char*, size_t) {
  return -1;
}
ssize_t cannotWrite(GMimeStream*, const char*, size_t) {
  return -1;
}
int nothingToDo(GMimeStream*) {
  return 0;
}
gboolean alwaysAtEnd(GMimeStream*) {
  return TRUE;
}
gint64 cannotSeek(GMimeStream*, gint64, GMimeSeekWhence) {
  return -1;
}
gint64 noPosition(GMimeStream*) {
  return -1;
}
GMimeStream* noSubstream(GMimeStream*, gint64, gint64) {
  return nullptr;
}

void setStreamFunctions(GMimeStreamClass* functions) {
  functions->read = cannotRead;
  functions->write = cannotWrite;
  functions->flush = nothingToDo;
  functions->close = nothingToDo;
  functions->eos = alwaysAtEnd;
  functions->reset = nothingToDo;
  functions->seek = cannotSeek;
  functions->tell = noPosition;
  functions->length = noPosition;
  functions->substream = noSubstream;
}

void quillon_content_stream_class_init(QuillonContentStreamClass* type) {
  setStreamFunctions(&type->parent);
  type->parent.read = readContent;
  type->parent.eos = contentAtEnd;
}
void quillon_content_stream_init(QuillonContentStream*) {}

void quillon_output_stream_class_init(QuillonOutputStreamClass* type) {
  setStreamFunctions(&type->parent);
  type->parent.write = writeOutput;
}
void quillon_output_stream_init(QuillonOutputStream*) {}

template <class Stream>
Owned<Stream> newStream(GType type) {
  Owned<Stream> stream(static_cast<Stream*>(g_object_new(type, nullptr)));
  g_mime_stream_construct(reinterpret_cast<GMimeStream*>(stream.get()), 0, -1);
  return stream;
}

void initialiseLibrary() {
  static const bool initialised = [] {
    g_mime_init();
    return true;
  }();
  (void)initialised;
}

GDateTime* newDate(const DateTime& date) {
  GTimeZone* zone = g_time_zone_new_offset(date.utcOffsetMinutes * 60);
  // A leap second (60) has no place in a date of the header.
  GDateTime* moment = g_date_time_new(zone, date.year, date.month, date.day, date.hour, date.minute,
                                      std::min(date.second, 59));
  g_time_zone_unref(zone);
  return moment;
}

// The right side of the message's id: the sender's domain where the
// message names one, else this machine's domain name (the sender's too
// where the mail system puts its own).
std::string messageIdDomain(const AddressList& from) {
  for (const Mailbox& sender : from.mailboxes()) {
    const std::size_t at = sender.address.rfind('@');
    if (at != std::string::npos && at + 1 < sender.address.size()) {
      return sender.address.substr(at + 1);
    }
  }
  return hostDomainName();
}

void setHeaders(GMimeMessage* message, const MessageHeaders& headers) {
  GDateTime* date = newDate(headers.date);
  if (date != nullptr) {
    g_mime_message_set_date(message, date);
    g_date_time_unref(date);
  }
  appendAddresses(g_mime_message_get_from(message), headers.from);
  appendAddresses(g_mime_message_get_to(message), headers.to);
  g_mime_message_set_subject(message, headers.subject.c_str(), nullptr);
  char* id = g_mime_utils_generate_message_id(messageIdDomain(headers.from).c_str());
  g_mime_message_set_message_id(message, id);
  g_free(id);
  g_mime_object_set_header(GMIME_OBJECT(message), "MIME-Version", "1.0", nullptr);
}

Owned<GMimePart> newPart(const MessagePart& part, Writing& writing) {
  Owned<GMimePart> mimePart;
  if (part.fileName.empty()) {
    GMimeTextPart* text = g_mime_text_part_new_with_subtype("plain");
    g_mime_text_part_set_charset(text, "us-ascii");
    mimePart.reset(GMIME_PART(text));
  } else {
    mimePart.reset(g_mime_part_new_with_type("text", "plain"));
    g_mime_part_set_filename(mimePart.get(), part.fileName.c_str());
    g_mime_object_set_disposition(GMIME_OBJECT(mimePart.get()), GMIME_DISPOSITION_ATTACHMENT);
  }
  const bool quoted = part.transfer == Transfer::quotedPrintable;
  const GMimeContentEncoding encoding =
      quoted ? GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE : GMIME_CONTENT_ENCODING_7BIT;
  g_mime_part_set_content_encoding(mimePart.get(), encoding);
  auto stream = newStream<QuillonContentStream>(quillon_content_stream_get_type());
  stream->content = &part.content;
  stream->writing = &writing;
  // The content as it is; GMime encodes it on the way out where it must.
  Owned<GMimeDataWrapper> wrapper(g_mime_data_wrapper_new_with_stream(
      GMIME_STREAM(stream.get()),
      quoted ? GMIME_CONTENT_ENCODING_DEFAULT : GMIME_CONTENT_ENCODING_7BIT));
  g_mime_part_set_content(mimePart.get(), wrapper.get());
  return mimePart;
}

struct FormatRelease {
  void operator()(GMimeFormatOptions* options) const { g_mime_format_options_free(options); }
};

}  // namespace

void writeMimeMessage(const MailMessage& mail,
                      const std::function<void(std::string_view bytes)>& output) {
  initialiseLibrary();
  Writing writing;
  Owned<GMimeMessage> message(g_mime_message_new(FALSE));
  setHeaders(message.get(), mail.headers);
  Owned<GMimeMultipart> body(g_mime_multipart_new_with_subtype("mixed"));
  for (const auto& part : mail.parts) {
    const auto mimePart = newPart(part, writing);
    g_mime_multipart_add(body.get(), GMIME_OBJECT(mimePart.get()));
  }
  g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(body.get()));

  const std::unique_ptr<GMimeFormatOptions, FormatRelease> format(g_mime_format_options_new());
  g_mime_format_options_set_newline_format(format.get(), GMIME_NEWLINE_FORMAT_DOS);
  auto stream = newStream<QuillonOutputStream>(quillon_output_stream_get_type());
  stream->output = &output;
  stream->writing = &writing;
  const gssize written = g_mime_object_write_to_stream(GMIME_OBJECT(message.get()), format.get(),
                                                       GMIME_STREAM(stream.get()));
  if (writing.fault) std::rethrow_exception(writing.fault);
  if (written < 0) throw Failure(errors::internalError, "writing the mail message", "");
}

}  // namespace quillon
