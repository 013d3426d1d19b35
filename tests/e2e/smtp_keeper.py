"""An SMTP server's handler for the tests, which keeps every message.

    PYTHONPATH=tests/e2e python3 -m aiosmtpd -n -l 127.0.0.1:PORT \
        -c smtp_keeper.Keeper FOLDER

Each message taken is kept as FOLDER/N.eml (the bytes as they came) and
FOLDER/N.rcpt (the envelope's recipients, one a line), numbered from 1 in
the order they came; each file is written under another name and renamed,
so a file that is there is whole.
"""

import os


class Keeper:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    @classmethod
    def from_cli(cls, parser, *args):
        return cls(*args)

    def keep(self, name, data):
        path = os.path.join(self.folder, name)
        with open(path + ".part", "wb") as kept:
            kept.write(data)
        os.rename(path + ".part", path)

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        number = str(self.count)
        recipients = "".join(address + "\n" for address in envelope.rcpt_tos)
        self.keep(number + ".rcpt", recipients.encode())
        self.keep(number + ".eml", envelope.original_content or envelope.content)
        return "250 Message accepted for delivery"
