@rem Starts the program for command stations that send 100 and above as long
@rem addresses (Lenz, Roco): a double click opens it in a window of its own.
@title lange-Adressen (kurz bis 99)
@"%~dp0lange-Adressen.exe" --kurz-bis=99
