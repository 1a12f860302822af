#!/usr/bin/env python3
"""Writes signed requests, one per line, for the load script: each line is
METHOD<TAB>PATH<TAB>BODY with the form built as the app builds it (the fields, then
app_key, timestamp and sign; "+" as "%2B"). Timestamps are unique so that no request
is a replay; they start now, so the file must be used within the server's time window."""
import hashlib
import sys
import time


def signed(form, key, device, ts):
    sign = hashlib.sha1((key + device + str(ts)).encode()).hexdigest()
    text = (form + "&" if form else "") + f"app_key={device}&timestamp={ts}&sign={sign}"
    return text.replace("+", "%2B")


def main():
    # kind: baseline, submit, list (one day of the seeded records) or seed.
    kind, key, token, count, out = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5]
    record = ('{"Items":[' + ",".join(
        '{"Id":"%d","Student Answer":"3+4=7","Correct Answer":"3+4=7","Start Time":"1618500000",'
        '"Learning Time":"4","PassOrNot":"1"}' % i for i in range(5)) +
        '],"Result":{"Achievement Rate":"100%","Start Time":"1618500000","Learning Time":"20",'
        '"PassOrNot":"1"}}')
    now = int(time.time() * 1000)
    with open(out, "w") as f:
        for i in range(count):
            ts = now + i  # unique per request
            device = "bench-%d" % (i % 64)
            if kind in ("submit", "seed"):
                # Load submissions go to 2017 so that the listed day keeps its seeded size.
                start = 1618531200 + 60 * i if kind == "seed" else 1500000000 + i % 86400
                form = (f"app_id=4&api_token={token}&start_time={start}"
                        f"&end_time={start + 60}&subject_id=38&stage_num=3&content={record}")
                f.write("POST\t/public/index.php/api/v1/play/submit\t" + signed(form, key, device, ts) + "\n")
            elif kind == "list":
                form = f"app_id=4&start_time=1618531200&end_time=1618617599&api_token={token}"
                f.write("GET\t/public/index.php/api/v1/play/list?" + signed(form, key, device, ts) + "\t\n")
            else:  # baseline: an unknown endpoint, answered by the HTTP layer alone
                f.write("GET\t/public/index.php/api/v0/none\t\n")


main()
