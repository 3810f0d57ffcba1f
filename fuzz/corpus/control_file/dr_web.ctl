19386,7350735073,
https://www.example.com/swim/
1,0
