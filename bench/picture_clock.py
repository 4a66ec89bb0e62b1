# Answers the focused dialog with Return and prints the milliseconds from that answer to the
# moment the file has its full size. Polls the file; asserts nothing about its content.
#   python3 picture_clock.py PATH BYTES TIMEOUT_SECONDS
import os
import subprocess
import sys
import time

path, size, timeout = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
# Press and release go out together; the answer is given when xdotool has handed them to X.
subprocess.run(["xdotool", "key", "--delay", "0", "Return"], check=True)
start = time.monotonic()
while True:
    try:
        if os.stat(path).st_size >= size:
            break
    except FileNotFoundError:
        pass
    if time.monotonic() - start > timeout:
        sys.exit(f"{path} was not whole after {timeout} s")
    time.sleep(0.0002)
print(f"{(time.monotonic() - start) * 1000:.1f}")
