// The front end's pictures and texts: the splash and loading pictures, the
// stage map with its ten places ("p.dat"), the lock, arrow and question
// pictures, the gallery's "persdesc.txt" and the credits' "credits.txt".
#pragma once

void GenerateFrontEnd();
